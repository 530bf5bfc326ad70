#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/StorageStatus.h"

namespace Platform {

// The seam between storage and the operating system's files. The real one is PosixFileSystem;
// tests put a wrapper in between that fails a chosen operation, to prove what survives a write
// that breaks midway or a disk that fills. Every call says what kind of failure it met
// (StorageStatus): a caller must tell a file that is no stored text from a disk in the way.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    // Whole file into `out`. NotFound for a missing file; Corruption for anything but a regular
    // file (a folder, a FIFO, a device); TooLarge for a file over kMaxReadBytes: such a thing is
    // never a stored text, and reading it could hang or fill memory.
    static constexpr std::size_t kMaxReadBytes = 64u << 20;
    virtual StorageStatus ReadFile(const std::filesystem::path& path, std::string& out) = 0;
    // Creates `path`, which must not exist (never through a link planted there), writes all of
    // `data` and flushes it to the device.
    virtual StorageStatus CreateDurably(const std::filesystem::path& path,
                                        std::string_view data) = 0;
    // Appends `data` to `path`, creating it when missing; refuses a link. `size` is the file's
    // size afterwards.
    virtual StorageStatus Append(const std::filesystem::path& path, std::string_view data,
                                 std::uint64_t& size) = 0;
    // Atomically replaces `to` by `from`.
    virtual StorageStatus Rename(const std::filesystem::path& from,
                                 const std::filesystem::path& to) = 0;
    // A second name for the same file (a hard link); `to` must not exist.
    virtual StorageStatus Link(const std::filesystem::path& from,
                               const std::filesystem::path& to) = 0;
    // Removes a file (a link itself, never what it points to); a missing file counts as removed.
    virtual StorageStatus Remove(const std::filesystem::path& path) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // Creates the folder and its missing parents, each readable by the owner only.
    virtual StorageStatus CreateDirectories(const std::filesystem::path& path) = 0;
    // Flushes a directory's entries, so that a rename inside it survives a power cut.
    virtual StorageStatus SyncDirectory(const std::filesystem::path& path) = 0;
};

}  // namespace Platform
