#pragma once

#include <string>
#include <vector>

namespace Platform {
class Preferences;
}

namespace Frame {

// What a start found damaged in the stored data and could not fully make good (a preferences
// database set aside, a document replaced by its older copy or by a fresh one), waiting to be
// told to the player once. The texts wait in the preferences themselves, so a notice not yet
// shown when the program ends is shown at the next start, and one shown never comes back.
// Main thread only.
class StoredDataNotices {
public:
    static constexpr const char* kKey = "StoredDataNotices";
    static constexpr const char* kHead = "SAVED DATA";

    // The player's texts for each finding.
    static std::string PreferencesSetAside(bool somethingRecovered);
    // `what` names the document for the player ("player record"); `olderCopy` whether the copy
    // kept before its last save took its place (else a fresh one did).
    static std::string DocumentReplaced(const std::string& what, bool olderCopy);

    // Stored texts that could not be read and were replaced by fresh values.
    static std::string SettingsUnreadable();
    static std::string StatisticsUnreadable();
    static std::string MatchUnreadable();
    static std::string UndoUnreadable();

    // Adds `text` to the waiting notices (once; a text already waiting is not added again) and
    // stores them at once. Without preferences the notice waits in memory for this run.
    static void Add(Platform::Preferences* prefs, const std::string& text);
    // The waiting notices, oldest first, and forgets them (stored at once): whoever takes them
    // tells the player.
    static std::vector<std::string> Take(Platform::Preferences* prefs);
    // Whether any notice waits.
    static bool Waiting(Platform::Preferences* prefs);
    // Forgets the notices waiting in memory (a new game in the same process).
    static void Release();
};

}  // namespace Frame
