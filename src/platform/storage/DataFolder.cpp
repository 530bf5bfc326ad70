/*
 * Keeps named text documents side by side in one folder and replaces them so that a reader finds
 * either the old text or the new one whole. Names pass through PathOf, whose empty path means
 * refused. Write prepares a temporary file, turns the current document into the ".bak" copy and
 * then renames the temporary over it; the order of these steps is what protects the document.
 * Outcomes of writes go to StorageHealth unless cache_ is set. Logs take the simpler way of
 * AppendRotated.
 */
#include "platform/storage/DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/PosixFileSystem.h"

namespace Platform {

namespace {
std::string Suffixed(std::string_view name, const char* suffix) {
    return std::string(name) + suffix;
}
}  // namespace

// The first non-empty source wins. The command line and the folder's own variable are taken as
// they are, the other two get a subfolder: XDG_DATA_HOME=/data gives /data/solitaire. With no
// source the path is empty.
std::filesystem::path DataFolder::Locate(const std::optional<std::string>& commandLine,
                                         const std::function<const char*(const char*)>& getenv) {
    auto env = [&](const char* key) -> std::string {
        const char* v = getenv ? getenv(key) : std::getenv(key);
        return v != nullptr ? std::string(v) : std::string();
    };
    if (commandLine && !commandLine->empty()) return *commandLine;
    if (std::string v = env(kEnvironmentVariable); !v.empty()) return v;
    if (std::string v = env("XDG_DATA_HOME"); !v.empty())
        return std::filesystem::path(v) / "solitaire";
    if (std::string v = env("HOME"); !v.empty())
        return std::filesystem::path(v) / ".local" / "share" / "solitaire";
    return {};
}

DataFolder::DataFolder(std::filesystem::path root, IFileSystem* files)
    : root_(std::move(root)), files_(files != nullptr ? files : &PosixFileSystem::Instance()) {}

bool DataFolder::Ensure() {
    if (StorageStatus s = files_->CreateDirectories(root_); !s.ok()) {
        Log::Error("data folder unusable ({}): {}", KindName(s.kind), s.message);
        return false;
    }
    return true;
}

// Run this while no write is under way: it would also take the temporary of a running Write, whose
// rename would then fail.
void DataFolder::SweepTemporaries() {
    // What a killed write left: never a document, and it would pile up kill after kill.
    for (const std::string& file : FileNames())
        if (file.size() > 4 && file.ends_with(".tmp")) files_->Remove(root_ / file);
}

// With no slash and no dot entry the file stays directly in the root; a NUL would cut the name
// short in system calls. "a..b" is fine, "a/b" is not.
bool DataFolder::ValidName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path DataFolder::PathOf(std::string_view name) const {
    if (!ValidName(name)) return {};
    return root_ / std::string(name);
}

// Stays in the document's own folder because a rename is atomic only within one file system. The
// random tag keeps two writers of one name apart: "x" becomes "x.", 16 hex digits and ".tmp".
std::filesystem::path DataFolder::TemporaryPath(std::string_view name) {
    // One per thread: the sound cache is written from its worker.
    thread_local std::mt19937_64 random = [] {
        std::random_device device;
        return std::mt19937_64((static_cast<std::uint64_t>(device()) << 32) ^ device());
    }();
    char tag[17];
    std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(random()));
    return root_ / (std::string(name) + "." + tag + ".tmp");
}

StorageStatus DataFolder::Read(std::string_view name, std::string& out) {
    out.clear();
    const auto path = PathOf(name);
    if (path.empty()) {
        Log::Error("refused document name \"{}\"", name);
        return StorageStatus::Of(StorageKind::NotFound, "refused name");
    }
    StorageStatus s = files_->ReadFile(path, out);
    // A read that failed halfway must not pass for a document. A missing file is returned without
    // a log line, as it is normal before the first write.
    if (!s.ok()) out.clear();
    if (!s.ok() && s.kind != StorageKind::NotFound)
        Log::Error("reading a document failed ({}): {}", KindName(s.kind), s.message);
    return s;
}

// Missing, refused and unreadable documents all give an empty text; call Read to tell them apart.
std::string DataFolder::ReadText(std::string_view name) {
    std::string text;
    Read(name, text);
    return text;
}

std::string DataFolder::ReadBackupText(std::string_view name) {
    // Checked before the suffix is added, since an empty name would become the valid ".bak".
    if (!ValidName(name)) return {};
    return ReadText(Suffixed(name, ".bak"));
}

bool DataFolder::Exists(std::string_view name) {
    const auto path = PathOf(name);
    return !path.empty() && files_->Exists(path);
}

bool DataFolder::WriteTextAtomic(std::string_view name, std::string_view text) {
    return Write(name, text).ok();
}

StorageStatus DataFolder::Write(std::string_view name, std::string_view text) {
    const auto path = PathOf(name);
    if (path.empty()) {
        Log::Error("refused document name \"{}\"", name);
        return StorageStatus::Of(StorageKind::NotFound, "refused name");
    }
    if (text.size() > IFileSystem::kMaxReadBytes) {
        Log::Error("\"{}\" is not written: {} bytes could never be read back", name, text.size());
        return StorageStatus::Of(StorageKind::TooLarge, "larger than a stored text can be");
    }
    const auto temp = TemporaryPath(name);
    const auto backup = root_ / Suffixed(name, ".bak");
    // Ends a write that did not reach its final rename, so the document still has its old text and
    // just the temporary has to go.
    auto fail = [&](StorageStatus s, const std::filesystem::path& leftover) {
        Log::Error("writing \"{}\" failed ({}), the previous copy stays: {}", name,
                   KindName(s.kind), s.message);
        files_->Remove(leftover);
        if (s.storageError() && !cache_) StorageHealth::Failed(name, s);
        return s;
    };
    if (StorageStatus s = files_->CreateDirectories(root_); !s.ok()) return fail(s, temp);
    // The text must be on disk before it gets the document's name, or a crash could leave that
    // name on a partial file.
    if (StorageStatus s = files_->CreateDurably(temp, text); !s.ok()) return fail(s, temp);
    if (files_->Exists(path)) {
        // The current file becomes the backup under a second name, so there is no moment
        // without a document.
        const auto backupTemp = TemporaryPath(Suffixed(name, ".bak"));
        // A link cannot replace an existing file but a rename can, hence the detour. With document
        // B and backup A, both names hold B after these two steps, and the last rename makes the
        // document C while the backup keeps B.
        StorageStatus s = files_->Link(path, backupTemp);
        if (s.ok()) s = files_->Rename(backupTemp, backup);
        if (!s.ok()) {
            files_->Remove(backupTemp);
            return fail(s, temp);
        }
    }
    // The switch: up to here readers get the old text, from here on the new one.
    if (StorageStatus s = files_->Rename(temp, path); !s.ok()) return fail(s, temp);
    // Only a warning, because the new text is already in place; a power cut could still undo the
    // rename.
    if (StorageStatus s = files_->SyncDirectory(root_); !s.ok())
        Log::Warning("\"{}\" written, but the folder was not flushed: {}", name, s.message);
    if (!cache_) StorageHealth::Landed(name);
    return StorageStatus::Ok();
}

StorageStatus DataFolder::AppendRotated(std::string_view name, std::string_view line,
                                        std::uint64_t maxBytes) {
    const auto path = PathOf(name);
    if (path.empty()) return StorageStatus::Of(StorageKind::NotFound, "refused name");
    if (!Ensure()) return StorageStatus::Of(StorageKind::IOError, "no data folder");
    std::uint64_t size = 0;
    StorageStatus s = files_->Append(path, line, size);
    if (!s.ok()) return s;
    // Checked after the append, so no line is split or lost; the file may pass maxBytes by its
    // last line. It then replaces the previous ".1", and a failed rotation still counts as success
    // because the line was stored.
    if (size > maxBytes) {
        const auto older = root_ / Suffixed(name, ".1");
        if (StorageStatus r = files_->Rename(path, older); !r.ok())
            Log::Warning("\"{}\" cannot be rotated: {}", name, r.message);
    }
    return s;
}

// Freeing the name also protects the backup: the next Write finds no current file, so it does not
// put the broken text over ".bak".
bool DataFolder::MoveAside(std::string_view name) {
    const auto path = PathOf(name);
    if (path.empty() || !files_->Exists(path)) return false;
    const auto aside = root_ / Suffixed(name, ".broken");
    // One set-aside copy per document: a folder left under the name would stop the rename.
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link to a folder is left for the rename to
    // replace. Errors here are ignored; the rename reports what still blocks it.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(aside, ec)))
        std::filesystem::remove_all(aside, ec);
    if (StorageStatus s = files_->Rename(path, aside); !s.ok()) {
        Log::Error("document \"{}\" could not be moved aside ({}): {}", name, KindName(s.kind),
                   s.message);
        return false;
    }
    Log::Error("document \"{}\" did not parse and was moved aside as \"{}.broken\"", name, name);
    return true;
}

bool DataFolder::Remove(std::string_view name) {
    const auto path = PathOf(name);
    if (path.empty()) return false;
    StorageStatus a = files_->Remove(path);
    // Tried even when the first removal failed; a backup left behind would still be served by
    // ReadBackupText.
    StorageStatus b = files_->Remove(root_ / Suffixed(name, ".bak"));
    if (!a.ok() || !b.ok())
        Log::Error("removing \"{}\" failed: {}", name, !a.ok() ? a.message : b.message);
    return a.ok() && b.ok();
}

// Includes backups, temporaries and other suffixed files, in no fixed order. A missing folder
// gives an empty list, and an error while advancing ends it with the names found so far.
std::vector<std::string> DataFolder::FileNames() const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(root_, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
    return names;
}

}  // namespace Platform
