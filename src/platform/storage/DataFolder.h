#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/IFileSystem.h"

namespace Platform {

// The game's private data folder: stored documents, the preferences database, the log, the
// device id. Documents are addressed by plain file names ("PlayerData.dat"); a name with a
// folder separator, "." or ".." is refused, so nothing outside the folder can be reached.
//
// Writes are atomic and keep the previous good copy: the new text goes to a temporary file of a
// fresh random name ("<name>.<random>.tmp", created exclusively, never through a link) and is
// flushed to the device, the current file is kept as "<name>.bak", then the temporary file is
// renamed over the document and the folder flushed. A write that fails at any point leaves the
// document as it was. The folder is created readable by its owner only. A write that the disk
// refuses (full, read-only, an I/O error) is reported to StorageHealth, so the player hears of
// it once; its landing later ends the trouble.
class DataFolder {
public:
    // The environment variable that overrides the default folder.
    static constexpr const char* kEnvironmentVariable = "SOLITAIRE_DATA_DIR";

    // Which folder to use: `commandLine` (the --data-dir option) if given, else the
    // environment variable, else $XDG_DATA_HOME/solitaire, else ~/.local/share/solitaire.
    // `getenv` is the environment lookup (injectable for tests). Empty values count as unset.
    // Returns an empty path when none can be found (no HOME either).
    static std::filesystem::path Locate(
        const std::optional<std::string>& commandLine,
        const std::function<const char*(const char*)>& getenv = nullptr);

    // Uses `root` through `files` (the real file system by default; it must outlive this).
    explicit DataFolder(std::filesystem::path root, IFileSystem* files = nullptr);

    const std::filesystem::path& root() const { return root_; }
    // A cache (what it holds is made again when lost): its failed writes are not the player's
    // progress and are not reported to StorageHealth.
    void SetCache(bool cache) { cache_ = cache; }
    // Creates the folder when missing; false (and a logged error) when it cannot.
    bool Ensure();
    // Removes the temporary files killed writes left behind. Only for the one process that
    // holds the folder, before anything (another thread included) writes in it.
    void SweepTemporaries();
    // Full path of a document name; empty for a refused name.
    std::filesystem::path PathOf(std::string_view name) const;

    // The document's text; an empty string when it is missing (that is not an error), and an
    // empty string with a logged error when it cannot be read or the name is refused.
    std::string ReadText(std::string_view name);
    // The document's text into `out`, and how the read went: NotFound when missing, Corruption
    // for something that is no stored text (a folder, a FIFO) or TooLarge for a file over the
    // limit; IOError or ReadOnly when the disk did not let it be read (the file may be whole).
    StorageStatus Read(std::string_view name, std::string& out);
    // The previous good copy kept by the last write; empty when there is none.
    std::string ReadBackupText(std::string_view name);
    bool Exists(std::string_view name);
    // Replaces the document atomically (see above). Returns false with a logged error when the
    // name is refused or any step fails; the old document is then untouched.
    bool WriteTextAtomic(std::string_view name, std::string_view text);
    // The same, saying what kind of failure stopped it. A text over the read limit is refused
    // (TooLarge): it could never be read back.
    StorageStatus Write(std::string_view name, std::string_view text);
    // Appends `line` to the document, refusing a link in its place. When the document grows
    // past `maxBytes` it becomes "<name>.1" (replacing the older one), so it stays bounded.
    StorageStatus AppendRotated(std::string_view name, std::string_view line,
                                std::uint64_t maxBytes);
    // Moves a document that does not parse out of the way as "<name>.broken" (replacing an
    // older one), so that it is neither read again nor silently overwritten. False when the
    // document is missing or cannot be moved.
    bool MoveAside(std::string_view name);
    // Removes the document and its backup; true when nothing is left.
    bool Remove(std::string_view name);
    // The names of the plain files directly in the folder (backups and temporary files
    // included), in no set order; empty when the folder cannot be read.
    std::vector<std::string> FileNames() const;

private:
    static bool ValidName(std::string_view name);
    std::filesystem::path TemporaryPath(std::string_view name);

    std::filesystem::path root_;
    IFileSystem* files_;
    bool cache_ = false;
};

}  // namespace Platform
