#pragma once

#include <filesystem>
#include <memory>

namespace Platform {

// An advisory lock on a data folder, held while the object lives: two running games on one
// folder would overwrite each other's saves without either knowing. The lock is the operating
// system's (flock on "<folder>/solitaire.lock", whatever stands there, else on the folder), so it
// goes with the process however it ends, and a kill leaves no stale lock behind.
class FolderLock {
public:
    enum class Result { Locked, Busy, Unavailable };

    static constexpr const char* kFileName = "solitaire.lock";

    // Takes the lock on `folder`. Busy when another process (or another lock in this one) holds
    // it; Unavailable, with nothing held, when the lock file cannot be made or locked at all.
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, Result& result);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace Platform
