/*
 * Carries out the storage file operations with POSIX calls and turns their failures into a false
 * result with a readable reason. Reading checks the type and size of the opened file before taking
 * its content, and writing returns success only after the data is flushed and the descriptor
 * closed. An atomic replacement takes several calls in order, which the caller arranges: write a
 * temporary file, rename it, then flush the folder.
 */
#include "platform/storage/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Platform {

namespace {
std::string Reason(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// Closes a descriptor on every path out.
struct Fd {
    // A negative value means there is nothing to close: the open failed, or the descriptor was
    // already taken out to be closed by hand.
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

PosixFileSystem& PosixFileSystem::Instance() {
    static PosixFileSystem fs;
    return fs;
}

bool PosixFileSystem::ReadFile(const std::filesystem::path& path, std::string& out, bool& missing,
                               std::string& error) {
    missing = false;
    // Non-blocking, so that a FIFO does not wait here for a writer that never comes.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) {
        // Only ENOENT means missing. A refused permission, for instance, leaves the flag false, so
        // DataFolder logs it as an error.
        missing = errno == ENOENT;
        error = Reason("cannot open", path, errno);
        return false;
    }
    struct stat info {};
    // The check uses the open descriptor and not the path, so it describes the very file that is
    // read below, even if the name is replaced meanwhile.
    if (::fstat(f.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "\"" + path.string() + "\" is not a regular file";
        return false;
    }
    // The limit is 64 << 20, or 67108864 bytes: a file of exactly that size passes, and one byte
    // more is refused before any content is read.
    if (static_cast<std::uint64_t>(info.st_size) > kMaxReadBytes) {
        error = "\"" + path.string() + "\" is larger than a stored text can be";
        return false;
    }
    ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);
    out.clear();
    char buffer[1 << 14];
    while (true) {
        const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            error = Reason("cannot read", path, errno);
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is not trusted past the limit either.
        if (out.size() > kMaxReadBytes) {
            error = "\"" + path.string() + "\" is larger than a stored text can be";
            return false;
        }
    }
    return true;
}

bool PosixFileSystem::WriteFileDurably(const std::filesystem::path& path, std::string_view data,
                                       std::string& error) {
    // O_TRUNC empties an existing file at once, which is why DataFolder passes a temporary path
    // here and not the document's own. Mode 0600 lets only the owner read and write a newly
    // created file.
    Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    if (f.fd < 0) {
        error = Reason("cannot create", path, errno);
        return false;
    }
    std::size_t done = 0;
    while (done < data.size()) {
        // One call may take fewer bytes than offered. If 4 of 10 are taken, done becomes 4 and the
        // next round offers the remaining 6.
        const ssize_t n = ::write(f.fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot write", path, errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Until this flush the data may exist only in the system's cache, and a later rename could
    // outlive it in a power cut.
    if (::fsync(f.fd) != 0) {
        error = Reason("cannot flush", path, errno);
        return false;
    }
    const int fd = f.fd;
    // The descriptor is taken from f before it is closed by hand so that a close error can be
    // reported. Otherwise the destructor would close the same number again, which could by then
    // belong to another file.
    f.fd = -1;
    if (::close(fd) != 0) {
        error = Reason("cannot close", path, errno);
        return false;
    }
    return true;
}

bool PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = Reason("cannot rename", from, errno);
    return false;
}

bool PosixFileSystem::Link(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::string& error) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    error = Reason("cannot link", from, errno);
    return false;
}

bool PosixFileSystem::Remove(const std::filesystem::path& path, std::string& error) {
    // A file that is already gone is the wanted outcome, so callers can clear leftovers without
    // checking for them first.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = Reason("cannot remove", path, errno);
    return false;
}

bool PosixFileSystem::Exists(const std::filesystem::path& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

bool PosixFileSystem::CreateDirectories(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // The return value is also false for a folder that already exists, so only the error code
    // tells success from failure.
    std::filesystem::create_directories(path, ec);
    if (!ec) return true;
    error = "cannot create folder " + path.string() + ": " + ec.message();
    return false;
}

bool PosixFileSystem::SyncDirectory(const std::filesystem::path& path, std::string& error) {
    Fd f{::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // The flush runs only on a valid descriptor, and errno belongs to whichever of the two calls
    // failed.
    if (f.fd < 0 || ::fsync(f.fd) != 0) {
        error = Reason("cannot flush folder", path, errno);
        return false;
    }
    return true;
}

}  // namespace Platform
