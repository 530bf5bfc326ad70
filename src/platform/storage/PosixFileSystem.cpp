/*
 * Carries out storage's file operations as direct system calls and turns a failed one into a
 * StorageStatus, which gives the caller a kind to act on and a text for the log. Nothing is kept
 * between calls: each works from a path, and any descriptor it opens is closed before it returns.
 * A durable replacement needs an order that the caller supplies: CreateDurably under a fresh name,
 * Rename over the target, then SyncDirectory on the folder.
 */
#include "platform/storage/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {
// The error number is a parameter, so errno is read at the call, before the string building here
// can change it.
StorageStatus Failure(const char* what, const std::filesystem::path& path, int err) {
    return StorageStatus::Of(StorageStatus::KindOfErrno(err),
                             std::string(what) + " " + path.string() + ": " + std::strerror(err));
}

// Closes a descriptor on every path out.
struct Fd {
    // Negative means nothing to close: a failed open, or a descriptor given up on purpose.
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// One write may take fewer bytes than asked, so the rest is offered again: of 10000 bytes with
// 4096 taken, the next call starts at offset 4096 with 5904 left. Empty data makes no call and
// succeeds.
StorageStatus WriteAll(int fd, std::string_view data, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure("cannot write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return StorageStatus::Ok();
}
// Anything but a regular file (a folder, a FIFO, a device) is never a stored text.
StorageStatus RegularFile(int fd, const std::filesystem::path& path, struct stat& info) {
    // Looks at the open descriptor, not the path, so the file checked is the one used afterwards
    // even if the name is replaced meanwhile. `info` stays filled for callers that need the size.
    if (::fstat(fd, &info) != 0) return Failure("cannot look at", path, errno);
    if (!S_ISREG(info.st_mode))
        return StorageStatus::Of(StorageKind::Corruption,
                                 "\"" + path.string() + "\" is not a regular file");
    return StorageStatus::Ok();
}
}  // namespace

PosixFileSystem& PosixFileSystem::Instance() {
    static PosixFileSystem fs;
    return fs;
}

StorageStatus PosixFileSystem::ReadFile(const std::filesystem::path& path, std::string& out) {
    // Non-blocking, so that a FIFO does not wait here for a writer that never comes.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) return Failure("cannot open", path, errno);
    struct stat info {};
    if (StorageStatus s = RegularFile(f.fd, path, info); !s.ok()) return s;
    const auto tooLarge = [&] {
        return StorageStatus::Of(StorageKind::TooLarge,
                                 "\"" + path.string() + "\" is larger than a stored text can be");
    };
    // Checked before reading, so an oversized file costs no memory. A file of exactly
    // kMaxReadBytes is still accepted.
    if (static_cast<std::uint64_t>(info.st_size) > kMaxReadBytes) return tooLarge();
    ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);
    // Failures above leave `out` as it was; a failure below can leave part of the text in it, so
    // callers must look at the status first.
    out.clear();
    char buffer[1 << 14];
    while (true) {
        const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure("cannot read", path, errno);
        }
        out.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is not trusted past the limit either.
        if (out.size() > kMaxReadBytes) return tooLarge();
    }
    return StorageStatus::Ok();
}

// A failure after the file was created leaves it in place, possibly half written; removing it is
// up to the caller.
StorageStatus PosixFileSystem::CreateDurably(const std::filesystem::path& path,
                                             std::string_view data) {
    // Exclusive and never through a link: whatever was planted under the name stays as it is.
    Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (f.fd < 0) return Failure("cannot create", path, errno);
    if (StorageStatus s = WriteAll(f.fd, data, path); !s.ok()) return s;
    // The data must be on the device before a caller renames the file, or a power cut could leave
    // the new name on incomplete contents.
    if (::fsync(f.fd) != 0) return Failure("cannot flush", path, errno);
    // Closed by hand because the destructor could not report an error. The descriptor is taken out
    // of `f` first, or it would be closed twice, and the number may by then belong to another
    // thread's file.
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return Failure("cannot close", path, errno);
    return StorageStatus::Ok();
}

// There is no fsync here: Ok means the system took the bytes, not that they would survive a power
// cut.
StorageStatus PosixFileSystem::Append(const std::filesystem::path& path, std::string_view data,
                                      std::uint64_t& size) {
    Fd f{::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                0600)};
    if (f.fd < 0) return Failure("cannot open", path, errno);
    struct stat info {};
    if (StorageStatus s = RegularFile(f.fd, path, info); !s.ok()) return s;
    if (StorageStatus s = WriteAll(f.fd, data, path); !s.ok()) return s;
    // Worked out from the size before the write: 1000 bytes plus a line of 24 gives 1024. It is
    // exact as long as nobody else appends at the same moment.
    size = static_cast<std::uint64_t>(info.st_size) + data.size();
    return StorageStatus::Ok();
}

StorageStatus PosixFileSystem::Rename(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return StorageStatus::Ok();
    return Failure("cannot rename", from, errno);
}

StorageStatus PosixFileSystem::Link(const std::filesystem::path& from,
                                    const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return StorageStatus::Ok();
    return Failure("cannot link", from, errno);
}

StorageStatus PosixFileSystem::Remove(const std::filesystem::path& path) {
    // errno counts only when unlink has failed, so an ENOENT left by an earlier call has no
    // effect.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return StorageStatus::Ok();
    return Failure("cannot remove", path, errno);
}

bool PosixFileSystem::Exists(const std::filesystem::path& path) {
    struct stat info {};
    // lstat does not follow links, so a link to nothing still exists. Any failure, a refused
    // permission included, reads as absent.
    return ::lstat(path.c_str(), &info) == 0;
}

StorageStatus PosixFileSystem::CreateDirectories(const std::filesystem::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        return StorageStatus::Ok();  // the common case: one call per write
    std::filesystem::path so_far;
    // For "/a/b" this tries "/", "/a" and "/a/b". EEXIST is also what a plain file in the way
    // gives: in the middle of the path the next mkdir then fails, at the end the folder check
    // below catches it. Folders already there keep their mode.
    for (const auto& part : path) {
        so_far /= part;
        if (::mkdir(so_far.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return Failure("cannot create folder", so_far, errno);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Failure("cannot look at", path, errno);
    if (!S_ISDIR(info.st_mode))
        return StorageStatus::Of(StorageKind::IOError, "\"" + path.string() + "\" is not a folder");
    return StorageStatus::Ok();
}

StorageStatus PosixFileSystem::SyncDirectory(const std::filesystem::path& path) {
    Fd f{::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (f.fd < 0 || ::fsync(f.fd) != 0) return Failure("cannot flush folder", path, errno);
    return StorageStatus::Ok();
}

}  // namespace Platform
