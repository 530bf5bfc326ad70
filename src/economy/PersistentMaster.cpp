#include "economy/PersistentMaster.h"

#include <algorithm>
#include <map>
#include <set>

#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StoredJson.h"
#include "platform/storage/StoredNumber.h"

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
std::optional<nlohmann::ordered_json> ParseObject(const std::string& text,
                                                  const nlohmann::ordered_json* shape) {
    if (text.empty()) return std::nullopt;
    nlohmann::ordered_json doc = Platform::ParseStoredJson<nlohmann::ordered_json>(text);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    if (shape && !doc.empty() &&
        std::none_of(shape->items().begin(), shape->items().end(),
                     [&doc](const auto& member) { return doc.contains(member.key()); }))
        return std::nullopt;
    return doc;
}
std::int64_t SequenceOf(const std::optional<nlohmann::ordered_json>& doc) {
    if (!doc) return -1;
    const auto it = doc->find(PersistentMaster::kSequenceKey);
    if (it == doc->end()) return 0;
    return Platform::StoredInteger(*it, 0, INT64_MAX / 2).value_or(0);
}

// Main thread only, like every document.
std::map<std::string, std::int64_t>& Sequences() {
    static std::map<std::string, std::int64_t> sequences;
    return sequences;
}
// Documents whose file could not be read this run: nothing is written over them.
std::set<std::string>& HeldBack() {
    static std::set<std::string> held;
    return held;
}

// The next sequence number of `headName`. A document not read in this process yet starts from
// what its stored copies carry, so a save never goes out older than what it replaces.
std::int64_t NextSequence(const std::string& headName, Platform::Preferences* prefs,
                          Platform::DataFolder* folder) {
    auto [it, fresh] = Sequences().try_emplace(headName, 0);
    if (fresh) {
        if (prefs)
            it->second = std::max(
                it->second, SequenceOf(ParseObject(
                                prefs->GetString(PersistentMaster::CopyKey(headName)), nullptr)));
        if (folder)
            it->second = std::max(
                it->second, SequenceOf(ParseObject(folder->ReadText(FileName(headName)), nullptr)));
    }
    return ++it->second;
}

nlohmann::ordered_json Numbered(const nlohmann::ordered_json& object, std::int64_t sequence) {
    nlohmann::ordered_json copy = object;
    copy[PersistentMaster::kSequenceKey] = sequence;
    return copy;
}
}  // namespace

PersistentMaster PersistentMaster::Current() {
    const Frame::AppContext& context = Frame::AppContext::Current();
    return PersistentMaster(*context.data, context.prefs);
}

void PersistentMaster::Release() {
    Sequences().clear();
    HeldBack().clear();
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
        return prefs.SetString(CopyKey(headName),
                               Numbered(object, NextSequence(headName, &prefs, nullptr)).dump());
    } catch (const std::exception& e) {
        Platform::Log::Error("{}: the copy could not be stored: {}", FileName(headName), e.what());
        return false;
    }
}

bool PersistentMaster::SaveJSON(const nlohmann::ordered_json& object, const std::string& headName,
                                bool debug) {
    try {
        const nlohmann::ordered_json numbered =
            Numbered(object, NextSequence(headName, prefs_, &folder_));
        const std::string text = numbered.dump();
        // The copy first: a kill between the two writes leaves the copy the newer one.
        if (prefs_ && (!prefs_->SetString(CopyKey(headName), text) || !prefs_->Flush()))
            Platform::Log::Error("{}: the copy could not be stored now", FileName(headName));
        // Logged once, when the file could not be read; the copy above carries this run.
        if (HeldBack().contains(headName)) return false;
        if (Save(headName, text, debug)) return true;
        Platform::Log::Error("saving {} failed: {}", headName, "the file could not be written");
    } catch (const std::exception& e) {
        Platform::Log::Error("saving {} failed: {}", headName, e.what());
    }
    return false;
}

std::optional<nlohmann::ordered_json> PersistentMaster::GetJSONData(
    const std::string& headName, const nlohmann::ordered_json* shape) {
    // The file is read even when the copy wins: a file that cannot be used is set aside now,
    // not overwritten by the next save.
    std::optional<nlohmann::ordered_json> file = ReadFile(headName, shape);
    std::optional<nlohmann::ordered_json> copy;
    if (prefs_) {
        const std::string text = prefs_->GetString(CopyKey(headName));
        copy = ParseObject(text, shape);
        if (!copy && !text.empty())
            Platform::Log::Error("{}: the stored copy does not parse; the file is used",
                                 FileName(headName));
    }
    const std::int64_t fileSequence = SequenceOf(file), copySequence = SequenceOf(copy);
    auto& known = Sequences()[headName];
    known = std::max({known, fileSequence, copySequence});
    std::optional<nlohmann::ordered_json> chosen;
    if (copy && copySequence >= fileSequence) {
        chosen = std::move(copy);
    } else {
        if (copy)
            Platform::Log::Warning("{}: the file is newer than the stored copy and is used",
                                   FileName(headName));
        if (found_ == Found::KeptCopy || found_ == Found::SetAsideWithoutCopy)
            Frame::StoredDataNotices::Add(
                prefs_, Frame::StoredDataNotices::DocumentReplaced(PlayerWords(headName),
                                                                   found_ == Found::KeptCopy));
        chosen = std::move(file);
    }
    if (chosen) chosen->erase(kSequenceKey);
    return chosen;
}

std::optional<nlohmann::ordered_json> PersistentMaster::ReadFile(
    const std::string& headName, const nlohmann::ordered_json* shape) {
    const std::string name = FileName(headName);
    auto kept = [&](Found without) -> std::optional<nlohmann::ordered_json> {
        auto doc = ParseObject(folder_.ReadBackupText(name), shape);
        if (doc) Platform::Log::Warning("{}: using the previous good copy", name);
        found_ = doc ? Found::KeptCopy : without;
        return doc;
    };
    found_ = Found::Document;
    std::string text;
    const Platform::StorageStatus read = folder_.Read(name, text);
    // Missing, the document may still have its kept copy (a kill inside the atomic write's
    // renames); a fresh record must not replace it.
    if (read.kind == Platform::StorageKind::NotFound) return kept(Found::Missing);
    if (read.storageError()) {
        // Not damage: the file stays, and nothing of this run is written over it.
        HeldBack().insert(headName);
        Platform::StorageHealth::Failed(name, read);
        Platform::Log::Error("{} cannot be read ({}); it is left as it is", name,
                             Platform::KindName(read.kind));
        auto doc = kept(Found::Missing);
        if (found_ == Found::KeptCopy) found_ = Found::Document;  // the file is not lost
        return doc;
    }
    // Empty, a folder, text that does not parse or JSON of another shape: none of it is a
    // document, and none of it may be written over (the write would make it the kept copy in
    // place of the good one).
    if (read.ok())
        if (auto doc = ParseObject(text, shape)) return doc;
    if (!folder_.MoveAside(name))
        Platform::Log::Error("{} cannot be used and cannot be moved aside", name);
    return kept(Found::SetAsideWithoutCopy);
}

}  // namespace Economy
