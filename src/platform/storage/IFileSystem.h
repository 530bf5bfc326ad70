#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// The seam between storage and the operating system's files. The real one is PosixFileSystem;
// tests put a wrapper in between that fails a chosen operation, to prove what survives a write
// that breaks midway. Every call reports failure by returning false with a reason in `error`.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    // Whole file into `out`. A missing file is a failure with `missing` set; so is anything but
    // a regular file (a folder, a FIFO, a device) and a file over kMaxReadBytes, without
    // `missing`: such a thing is never a stored text, and reading it could hang or fill memory.
    static constexpr std::size_t kMaxReadBytes = 64u << 20;
    virtual bool ReadFile(const std::filesystem::path& path, std::string& out, bool& missing,
                          std::string& error) = 0;
    // Creates or truncates `path`, writes all of `data` and flushes it to the device.
    virtual bool WriteFileDurably(const std::filesystem::path& path, std::string_view data,
                                  std::string& error) = 0;
    // Atomically replaces `to` by `from`.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::string& error) = 0;
    // A second name for the same file (a hard link); `to` must not exist.
    virtual bool Link(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& error) = 0;
    // Removes a file; a missing file counts as removed.
    virtual bool Remove(const std::filesystem::path& path, std::string& error) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    virtual bool CreateDirectories(const std::filesystem::path& path, std::string& error) = 0;
    // Flushes a directory's entries, so that a rename inside it survives a power cut.
    virtual bool SyncDirectory(const std::filesystem::path& path, std::string& error) = 0;
};

}  // namespace Platform
