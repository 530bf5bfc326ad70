#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Platform {
class DataFolder;
class Preferences;
}  // namespace Platform

namespace Economy {

// Stored documents: named JSON texts in the data folder, "<name>.dat". Writes are atomic and
// keep the previous good copy ("<name>.dat.bak"). A document that does not parse, nests too
// deep, or is an object of another shape (none of its record's keys) is never read again nor
// overwritten silently: it is renamed "<name>.dat.broken" (one set-aside copy per document),
// the error is logged, and the kept copy is used when it parses. A document the disk does not
// let be read (an I/O error, no permission) is not damage: it is left as it is, the run uses
// another copy or a fresh record from memory, and this run writes nothing over that file.
//
// With preferences, each document also has a copy there (key "Stored.<name>"): a stored landing
// puts the copies into its own commit (Stage), so a kill loses neither the table nor what its
// moves earned, and every save commits the copy before it writes the file. Every copy carries
// a sequence number (member kSequenceKey, one more at every save or stage): a read takes the
// newer of the copy and the file, whichever holds it, and the copy when both are as new.
class PersistentMaster {
public:
    static constexpr const char* kSequenceKey = "saveSequence";

    explicit PersistentMaster(Platform::DataFolder& folder, Platform::Preferences* prefs = nullptr)
        : folder_(folder), prefs_(prefs) {}
    // The running game's data folder.
    static PersistentMaster Current();

    // Writes `data` as the document; false (logged) when the write fails.
    bool Save(const std::string& headName, const std::string& data, bool debug = false);
    // The document's text, or empty when it does not exist.
    std::string GetData(const std::string& headName);
    // Saves `object` compactly. Failures are logged as "saving <name> failed: <why>"; the
    // object stays the caller's, so the next save writes it again.
    bool SaveJSON(const nlohmann::ordered_json& object, const std::string& headName,
                  bool debug = false);
    // The stored JSON object (without its sequence number), or nullopt for no document (or
    // none that parses, after moving it aside and trying the kept copy). `shape`, when given,
    // is a fresh record's JSON: a stored object sharing none of its keys counts as one that
    // does not parse. When the document read is older than the last save (the kept copy stood
    // in) or none could be read of one that existed, the player is told once
    // (Frame::StoredDataNotices).
    std::optional<nlohmann::ordered_json> GetJSONData(
        const std::string& headName, const nlohmann::ordered_json* shape = nullptr);

    // The preferences key of a document's copy.
    static std::string CopyKey(const std::string& headName) { return "Stored." + headName; }
    // Sets the document's copy in `prefs` without committing: the caller's commit takes it.
    static bool Stage(Platform::Preferences& prefs, const nlohmann::ordered_json& object,
                      const std::string& headName);
    // Forgets the sequence numbers and the documents held back (a new game in this process).
    static void Release();

private:
    // How the last ReadFile came by its document.
    enum class Found { Document, Missing, KeptCopy, SetAsideWithoutCopy };
    std::optional<nlohmann::ordered_json> ReadFile(const std::string& headName,
                                                   const nlohmann::ordered_json* shape);
    Found found_ = Found::Missing;

    Platform::DataFolder& folder_;
    Platform::Preferences* prefs_;
};

}  // namespace Economy
