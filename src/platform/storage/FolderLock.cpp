/*
 * Guards a folder with an exclusive flock on a file inside it, held while the returned object
 * keeps the descriptor open. Acquire does not wait for a current holder but reports Busy at once.
 */
#include "platform/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder,
                                                Result& result) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
    // hold the lock on.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        result = Result::Unavailable;
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The error code is read before close, which may change it.
        result = errno == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
        ::close(fd);
        return nullptr;
    }
    result = Result::Locked;
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    ::close(fd_);
}

}  // namespace Platform
