/*
 * Keeps a list of texts for the player in two places: the preferences, and a process-wide list in
 * memory that takes over when storing fails or there are no preferences. Read merges both, and
 * Add, Take and Waiting all work on that merged list. Add moves everything into the preferences
 * when it can, while Take empties both places.
 */
#include "frame/core/StoredDataNotices.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StoredJson.h"

namespace Frame {

namespace {

std::vector<std::string>& InMemory() {
    static std::vector<std::string> notices;
    return notices;
}

// Starts from the notices in memory and appends the stored ones not already among them, so a text
// present in both places appears once. A stored value that is not an array adds nothing, and
// elements that are not strings are skipped.
std::vector<std::string> Read(Platform::Preferences* prefs) {
    std::vector<std::string> out = InMemory();
    if (!prefs) return out;
    const auto doc =
        Platform::ParseStoredJson<nlohmann::json>(prefs->GetString(StoredDataNotices::kKey));
    if (doc.is_array())
        for (const auto& v : doc)
            if (v.is_string() && std::find(out.begin(), out.end(), v) == out.end())
                out.push_back(v.get<std::string>());
    return out;
}

}  // namespace

std::string StoredDataNotices::PreferencesSetAside(bool somethingRecovered) {
    return somethingRecovered
               ? "Your saved settings were damaged. What could still be read was kept; the "
                 "rest starts again from the default settings."
               : "Your saved settings could not be read. The game goes on with the default "
                 "settings; your statistics and the deal in progress start again.";
}

// With "player record" and olderCopy true the text begins "Your player record could not be read.
// The copy kept before its last save was used", so `what` must read well after "Your".
std::string StoredDataNotices::DocumentReplaced(const std::string& what, bool olderCopy) {
    return olderCopy ? "Your " + what +
                           " could not be read. The copy kept before its last save was used, "
                           "so what you earned most recently may be missing."
                     : "Your " + what +
                           " could not be read and no earlier copy was left. It starts again "
                           "from the beginning.";
}

std::string StoredDataNotices::SettingsUnreadable() {
    return "Your saved settings could not be read. The game goes on with the default settings.";
}

std::string StoredDataNotices::StatisticsUnreadable() {
    return "Some or all of your statistics could not be read; those start again.";
}

std::string StoredDataNotices::MatchUnreadable() {
    return "The deal in progress could not be read back, so a new deal was dealt.";
}

std::string StoredDataNotices::UndoUnreadable() {
    return "The moves of the deal in progress could not be read back. The deal goes on, "
           "without undo for the moves made before.";
}

void StoredDataNotices::Add(Platform::Preferences* prefs, const std::string& text) {
    std::vector<std::string> all = Read(prefs);
    if (std::find(all.begin(), all.end(), text) != all.end()) return;
    all.push_back(text);
    Platform::Log::Warning("to be told to the player: {}", text);
    // The memory list is cleared only once both the write and the flush have succeeded. On any
    // failure the whole merged list stays in memory, and the next Add of a new text tries to store
    // all of it again.
    if (prefs && prefs->SetString(kKey, nlohmann::json(all).dump()) && prefs->Flush()) {
        InMemory().clear();
        return;
    }
    InMemory() = std::move(all);
}

std::vector<std::string> StoredDataNotices::Take(Platform::Preferences* prefs) {
    std::vector<std::string> all = Read(prefs);
    // Clearing has to follow Read, which copies the notices out first.
    InMemory().clear();
    // With no stored key there is nothing to delete, and the flush is skipped too.
    if (prefs && prefs->HasKey(kKey)) {
        prefs->DeleteKey(kKey);
        prefs->Flush();
    }
    return all;
}

bool StoredDataNotices::Waiting(Platform::Preferences* prefs) {
    return !Read(prefs).empty();
}

// Stored notices are untouched and still turn up in the next Read that is given the preferences.
void StoredDataNotices::Release() {
    InMemory().clear();
}

}  // namespace Frame
