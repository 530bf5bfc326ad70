/*
 * Stores named text documents in one folder through an IFileSystem and keeps a backup beside a
 * document that gets replaced. PathOf checks a name before building its path, and a refused name
 * comes back as an empty path, which the other methods test before touching a file. Writing
 * prepares the text and the backup under temporary names and switches them in by rename, so
 * readers meet either the old document or the new one.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/storage/PosixFileSystem.h"

namespace Platform {

namespace {
std::string Suffixed(std::string_view name, const char* suffix) {
    return std::string(name) + suffix;
}
}  // namespace

std::filesystem::path DataFolder::Locate(const std::optional<std::string>& commandLine,
                                         const std::function<const char*(const char*)>& getenv) {
    // An unset variable and one set to nothing both come back as an empty string, so each step
    // below needs just one test.
    auto env = [&](const char* key) -> std::string {
        const char* v = getenv ? getenv(key) : std::getenv(key);
        return v != nullptr ? std::string(v) : std::string();
    };
    if (commandLine && !commandLine->empty()) return *commandLine;
    if (std::string v = env(kEnvironmentVariable); !v.empty()) return v;
    // With XDG_DATA_HOME=/data the folder is /data/solitaire; with only HOME=/home/player it is
    // /home/player/.local/share/solitaire.
    if (std::string v = env("XDG_DATA_HOME"); !v.empty())
        return std::filesystem::path(v) / "solitaire";
    if (std::string v = env("HOME"); !v.empty())
        return std::filesystem::path(v) / ".local" / "share" / "solitaire";
    return {};
}

DataFolder::DataFolder(std::filesystem::path root, IFileSystem* files)
    : root_(std::move(root)), files_(files != nullptr ? files : &PosixFileSystem::Instance()) {}

bool DataFolder::Ensure() {
    std::string error;
    if (files_->CreateDirectories(root_, error)) return true;
    Log::Error("data folder unusable: {}", error);
    return false;
}

bool DataFolder::ValidName(std::string_view name) {
    // A null byte is refused because the system calls end a path there: a name of "a", a null byte
    // and "b" would open "a".
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path DataFolder::PathOf(std::string_view name) const {
    if (!ValidName(name)) return {};
    return root_ / std::string(name);
}

std::string DataFolder::ReadText(std::string_view name) {
    const auto path = PathOf(name);
    if (path.empty()) {
        Log::Error("refused document name \"{}\"", name);
        return {};
    }
    std::string text, error;
    bool missing = false;
    if (files_->ReadFile(path, text, missing, error)) return text;
    // A missing document is an ordinary case, such as a first start, so only other failures are
    // logged.
    if (!missing) Log::Error("reading a document failed: {}", error);
    return {};
}

std::string DataFolder::ReadBackupText(std::string_view name) {
    // The bare name is checked here because the suffix would hide a bad one: ".." would become
    // "...bak", which ValidName accepts.
    if (!ValidName(name)) return {};
    return ReadText(Suffixed(name, ".bak"));
}

bool DataFolder::Exists(std::string_view name) {
    const auto path = PathOf(name);
    return !path.empty() && files_->Exists(path);
}

bool DataFolder::WriteTextAtomic(std::string_view name, std::string_view text) {
    const auto path = PathOf(name);
    if (path.empty()) {
        Log::Error("refused document name \"{}\"", name);
        return false;
    }
    // The helper files sit in the same folder as the document because rename works only within one
    // file system.
    const auto temp = root_ / Suffixed(name, ".tmp");
    const auto backup = root_ / Suffixed(name, ".bak");
    const auto backupTemp = root_ / Suffixed(name, ".bak.tmp");
    std::string error;
    // The error text is captured by reference, so the message carries the reason from the step
    // that has just failed.
    auto fail = [&](const std::filesystem::path& leftover) {
        Log::Error("writing \"{}\" failed, the previous copy stays: {}", name, error);
        std::string ignored;
        files_->Remove(leftover, ignored);
        return false;
    };
    if (!Ensure()) return false;
    if (!files_->WriteFileDurably(temp, text, error)) return fail(temp);
    if (files_->Exists(path)) {
        // The current file becomes the backup under a second name, so there is no moment
        // without a document.
        std::string ignored;
        // Link needs a free target, and a write that was interrupted earlier may have left this
        // name behind.
        files_->Remove(backupTemp, ignored);
        // The link takes a temporary name first because a link cannot replace an existing .bak,
        // while a rename can.
        if (!files_->Link(path, backupTemp, error) || !files_->Rename(backupTemp, backup, error)) {
            std::string ignored;
            files_->Remove(backupTemp, ignored);
            return fail(temp);
        }
    }
    // This rename is the switch from old text to new. The text was flushed before it, so the
    // document's name does not come to point at a half-written file.
    if (!files_->Rename(temp, path, error)) return fail(temp);
    // The new document is already in place here, so a failed folder flush is only a warning and
    // the write counts as done.
    if (!files_->SyncDirectory(root_, error))
        Log::Warning("\"{}\" written, but the folder was not flushed: {}", name, error);
    return true;
}

bool DataFolder::MoveAside(std::string_view name) {
    const auto path = PathOf(name);
    if (path.empty() || !files_->Exists(path)) return false;
    std::string error;
    if (files_->Rename(path, root_ / Suffixed(name, ".broken"), error)) {
        Log::Error("document \"{}\" did not parse and was moved aside as \"{}.broken\"", name,
                   name);
        return true;
    }
    Log::Error("document \"{}\" could not be moved aside: {}", name, error);
    return false;
}

bool DataFolder::Remove(std::string_view name) {
    const auto path = PathOf(name);
    if (path.empty()) return false;
    std::string error;
    // Both removals run before their results are combined; joining the calls with && would skip
    // the backup when the first one fails.
    const bool a = files_->Remove(path, error);
    const bool b = files_->Remove(root_ / Suffixed(name, ".bak"), error);
    if (!a || !b) Log::Error("removing \"{}\" failed: {}", name, error);
    return a && b;
}

std::vector<std::string> DataFolder::FileNames() const {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened yields the end iterator and so an empty list; an error during
    // the walk ends it with the names found so far.
    for (std::filesystem::directory_iterator it(root_, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
    return names;
}

}  // namespace Platform
