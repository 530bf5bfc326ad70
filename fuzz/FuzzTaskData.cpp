// The stored task progress ("TaskData"): any JSON object reads into the task lists the shipped
// tables make (the same tasks, each still pointing at its row) and gifts, and what was read
// writes out and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "economy/TaskDataForms.h"

namespace {
using nlohmann::ordered_json;

// A file that can't be opened gives an empty string rather than an error; the empty-table check in
// LLVMFuzzerInitialize is what stops a run without its assets. FUZZ_ASSETS_DIR has to be a string
// literal, because it is joined to the next literal at compile time.
std::string Asset(const char* name) {
    std::ifstream in(std::string(FUZZ_ASSETS_DIR "/Xml/") + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped tables, read once.
const auto& Achievements() {
    // Static because the task entries keep the addresses of these rows: the vector has to outlive
    // each Progress and must not be changed once built.
    static const auto rows =
        Economy::XMLSerializationMaster::Serialization<Economy::AchievementTaskTableData>(
            Asset("AchievementTaskTable.xml"), "Table");
    return rows;
}
const auto& Dailies() {
    static const auto rows =
        Economy::XMLSerializationMaster::Serialization<Economy::DailyTaskTableData>(
            Asset("DialyTaskTable.xml"), "Table");
    return rows;
}

// Fresh lists, as the task manager makes them before it reads the stored progress.
template <typename Info, typename Rows>
std::vector<Info> Fresh(const Rows& rows) {
    std::vector<Info> list;
    // Binds by reference so that &row is the address inside the caller's vector; a copy would
    // leave each entry pointing at a dead local.
    for (const auto& row : rows)
        list.push_back({row.mBaseID, &row, 0, false});
    return list;
}

// Compares the tasks, not how far they have come: id and row address must match position by
// position, while progress and finished flags may differ. Comparing addresses works because both
// lists are built from the same static rows.
template <typename Info>
bool SameTasks(const std::vector<Info>& a, const std::vector<Info>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].mID != b[i].mID || a[i].mBaseInfo != b[i].mBaseInfo) return false;
    return true;
}

// Starts as fresh lists with zero progress, and Read then lays the stored values over them. A
// second Progress therefore carries nothing over from the first.
struct Progress {
    std::vector<Economy::AchievementTaskInfo> achievements =
        Fresh<Economy::AchievementTaskInfo>(Achievements());
    std::vector<Economy::DailyTaskInfo> dailies = Fresh<Economy::DailyTaskInfo>(Dailies());
    Economy::GiftInfo online, login;

    void Read(const ordered_json& doc) {
        Economy::TaskDataForms::ReadEntries(doc, "mAcheivementTaskList", achievements);
        Economy::TaskDataForms::ReadEntries(doc, "mDailyTaskList", dailies);
        Economy::TaskDataForms::ReadGift(doc, "mOnlineGiftInfo", online);
        Economy::TaskDataForms::ReadGift(doc, "mLoginGiftInfo", login);
    }
    // The four keys must be spelled exactly as in Read, since this output is fed back through it.
    ordered_json Json() const {
        ordered_json doc;
        doc["mAcheivementTaskList"] = Economy::TaskDataForms::EntriesJson(achievements);
        doc["mDailyTaskList"] = Economy::TaskDataForms::EntriesJson(dailies);
        doc["mOnlineGiftInfo"] = Economy::TaskDataForms::GiftJson(online);
        doc["mLoginGiftInfo"] = Economy::TaskDataForms::GiftJson(login);
        return doc;
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    // With empty tables the task lists would be empty too, and SameTasks would pass without
    // comparing anything.
    if (Achievements().empty() || Dailies().empty()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    const auto doc = ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    Progress read;
    read.Read(doc);
    const Progress fresh;
    if (!SameTasks(read.achievements, fresh.achievements) ||
        !SameTasks(read.dailies, fresh.dailies))
        std::abort();
    // What the task screens ask of the progress.
    for (const auto& e : read.dailies)
        (void)e.mIsFinish();
    for (const auto& e : read.achievements)
        (void)e.mIsFinish();
    for (const Economy::GiftInfo* gift : {&read.online, &read.login}) {
        (void)gift->mAllGeted();
        (void)gift->IsGeted(gift->mProgress);
    }
    // The round trip starts from what was read, not from the input document, which may hold values
    // that reading drops or changes.
    Progress again;
    again.Read(read.Json());
    if (again.Json() != read.Json()) std::abort();
    return 0;
}
