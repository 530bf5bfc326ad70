/*
 * Gives storage its real file operations behind the interface that tests can wrap. The class
 * declares no fields, so one shared instance can serve all callers, and what two calls have in
 * common is only what stands on the disk.
 */
#pragma once

#include "platform/storage/IFileSystem.h"

namespace Platform {

// IFileSystem on POSIX calls (open, write, fsync, rename, link).
class PosixFileSystem final : public IFileSystem {
public:
    // After a failure `out` may hold part of the text.
    StorageStatus ReadFile(const std::filesystem::path& path, std::string& out) override;
    StorageStatus CreateDurably(const std::filesystem::path& path, std::string_view data) override;
    // `size` is set only on success.
    StorageStatus Append(const std::filesystem::path& path, std::string_view data,
                         std::uint64_t& size) override;
    StorageStatus Rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override;
    StorageStatus Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    StorageStatus Remove(const std::filesystem::path& path) override;
    bool Exists(const std::filesystem::path& path) override;
    StorageStatus CreateDirectories(const std::filesystem::path& path) override;
    StorageStatus SyncDirectory(const std::filesystem::path& path) override;

    // The process-wide instance.
    static PosixFileSystem& Instance();
};

}  // namespace Platform
