/*
 * Declares a file system whose operations report failure through a bool result and an error string
 * instead of a return code; Exists gives only a bool. ReadFile also has a separate `missing`
 * output, which lets a caller treat an absent file differently from a failed read. SyncDirectory
 * is its own call, apart from Rename, Link and Remove.
 */
#pragma once

#include "platform/storage/IFileSystem.h"

namespace Platform {

// IFileSystem on POSIX calls (open, write, fsync, rename, link).
class PosixFileSystem final : public IFileSystem {
public:
    bool ReadFile(const std::filesystem::path& path, std::string& out, bool& missing,
                  std::string& error) override;
    bool WriteFileDurably(const std::filesystem::path& path, std::string_view data,
                          std::string& error) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error) override;
    bool Link(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override;
    bool Remove(const std::filesystem::path& path, std::string& error) override;
    bool Exists(const std::filesystem::path& path) override;
    bool CreateDirectories(const std::filesystem::path& path, std::string& error) override;
    bool SyncDirectory(const std::filesystem::path& path, std::string& error) override;

    // The process-wide instance.
    static PosixFileSystem& Instance();
};

}  // namespace Platform
