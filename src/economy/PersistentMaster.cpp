#include "economy/PersistentMaster.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace Economy {

namespace {
std::string FileName(const std::string& headName) {
    return headName + ".dat";
}
// The document as the player knows it.
std::string PlayerWords(const std::string& headName) {
    if (headName == "PlayerData") return "player record (gold, cash and boosters)";
    if (headName == "TaskData") return "task and gift progress";
    return headName;
}
std::optional<nlohmann::ordered_json> ParseObject(const std::string& text) {
    if (text.empty()) return std::nullopt;
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}
}  // namespace

PersistentMaster PersistentMaster::Current() {
    const Frame::AppContext& context = Frame::AppContext::Current();
    return PersistentMaster(*context.data, context.prefs);
}

bool PersistentMaster::Save(const std::string& headName, const std::string& data, bool debug) {
    if (!folder_.Ensure()) return false;
    const std::string name = FileName(headName);
    if (debug) Platform::Log::Debug("write data ,path:{}", folder_.PathOf(name).string());
    return folder_.WriteTextAtomic(name, data);
}

std::string PersistentMaster::GetData(const std::string& headName) {
    return folder_.ReadText(FileName(headName));
}

bool PersistentMaster::Stage(Platform::Preferences& prefs, const nlohmann::ordered_json& object,
                             const std::string& headName) {
    try {
        return prefs.SetString(CopyKey(headName), object.dump());
    } catch (const std::exception& e) {
        Platform::Log::Error("{}: the copy could not be stored: {}", FileName(headName), e.what());
        return false;
    }
}

bool PersistentMaster::SaveJSON(const nlohmann::ordered_json& object, const std::string& headName,
                                bool debug) {
    // The copy first: a kill between the two writes leaves the copy the newer one.
    if (prefs_ && (!Stage(*prefs_, object, headName) || !prefs_->Flush()))
        Platform::Log::Error("{}: the copy could not be stored", FileName(headName));
    try {
        if (Save(headName, object.dump(), debug)) return true;
        Platform::Log::Error("saving {} failed: {}", headName, "the file could not be written");
    } catch (const std::exception& e) {
        Platform::Log::Error("saving {} failed: {}", headName, e.what());
    }
    return false;
}

std::optional<nlohmann::ordered_json> PersistentMaster::GetJSONData(const std::string& headName) {
    // The file is read even when the copy wins: a file that cannot be used is set aside now,
    // not overwritten by the next save.
    std::optional<nlohmann::ordered_json> file = ReadFile(headName);
    if (prefs_) {
        const std::string copy = prefs_->GetString(CopyKey(headName));
        if (auto doc = ParseObject(copy)) return doc;
        if (!copy.empty())
            Platform::Log::Error("{}: the stored copy does not parse; the file is used",
                                 FileName(headName));
    }
    if (found_ == Found::KeptCopy || found_ == Found::SetAsideWithoutCopy)
        Frame::StoredDataNotices::Add(
            prefs_, Frame::StoredDataNotices::DocumentReplaced(PlayerWords(headName),
                                                               found_ == Found::KeptCopy));
    return file;
}

std::optional<nlohmann::ordered_json> PersistentMaster::ReadFile(const std::string& headName) {
    const std::string name = FileName(headName);
    auto kept = [&](Found without) -> std::optional<nlohmann::ordered_json> {
        auto doc = ParseObject(folder_.ReadBackupText(name));
        if (doc) Platform::Log::Warning("{}: using the previous good copy", name);
        found_ = doc ? Found::KeptCopy : without;
        return doc;
    };
    found_ = Found::Document;
    // Missing, the document may still have its kept copy (a kill inside the atomic write's
    // renames); a fresh record must not replace it.
    if (!folder_.Exists(name)) return kept(Found::Missing);
    // Empty, unreadable, a folder, text that does not parse or JSON of another shape: none of
    // it is a document, and none of it may be written over (the write would make it the kept
    // copy in place of the good one).
    const std::string text = folder_.ReadText(name);
    if (auto doc = ParseObject(text)) return doc;
    const char* why = text.empty() ? "cannot be used" : "does not parse";

    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string aside = name + "." + std::to_string(stamp) + ".broken";
    std::error_code ec;
    std::filesystem::rename(folder_.PathOf(name), folder_.PathOf(aside), ec);
    if (ec)
        Platform::Log::Error("{} {} and cannot be moved aside: {}", name, why, ec.message());
    else
        Platform::Log::Error("{} {}; moved aside as {}", name, why, aside);
    return kept(Found::SetAsideWithoutCopy);
}

}  // namespace Economy
