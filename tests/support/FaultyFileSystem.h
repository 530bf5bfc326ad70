// The real file system with one fault chosen by the test: a write that breaks midway, a link or
// rename that fails, a disk that refuses every write with one kind (full, read-only, an I/O
// error), or files that cannot be read.
#pragma once

#include "platform/storage/PosixFileSystem.h"

namespace PlatformTest {

class FaultyFileSystem final : public Platform::IFileSystem {
public:
    enum class Fail { Nothing, WriteMidway, Link, Rename, EveryWrite, EveryRead };
    Fail fail = Fail::Nothing;
    // The kind EveryWrite and EveryRead report.
    Platform::StorageKind kind = Platform::StorageKind::Full;

    Platform::StorageStatus ReadFile(const std::filesystem::path& p, std::string& out) override {
        if (fail == Fail::EveryRead) return Refused("read");
        return real.ReadFile(p, out);
    }
    Platform::StorageStatus CreateDurably(const std::filesystem::path& p,
                                          std::string_view data) override {
        if (fail == Fail::EveryWrite) return Refused("create");
        if (fail != Fail::WriteMidway) return real.CreateDurably(p, data);
        real.CreateDurably(p, data.substr(0, data.size() / 2));
        return Platform::StorageStatus::Of(Platform::StorageKind::Full, "no space left on device");
    }
    Platform::StorageStatus Append(const std::filesystem::path& p, std::string_view data,
                                   std::uint64_t& size) override {
        if (fail == Fail::EveryWrite) return Refused("append");
        return real.Append(p, data, size);
    }
    Platform::StorageStatus Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) override {
        if (fail == Fail::EveryWrite) return Refused("rename");
        // The backup's rename must work; the document's own rename is the one that fails.
        if (fail == Fail::Rename && to.extension() != ".bak")
            return Platform::StorageStatus::Of(Platform::StorageKind::IOError, "rename failed");
        return real.Rename(from, to);
    }
    Platform::StorageStatus Link(const std::filesystem::path& from,
                                 const std::filesystem::path& to) override {
        if (fail == Fail::EveryWrite) return Refused("link");
        if (fail == Fail::Link)
            return Platform::StorageStatus::Of(Platform::StorageKind::IOError, "link failed");
        return real.Link(from, to);
    }
    Platform::StorageStatus Remove(const std::filesystem::path& p) override {
        if (fail == Fail::EveryWrite) return Refused("remove");
        return real.Remove(p);
    }
    bool Exists(const std::filesystem::path& p) override { return real.Exists(p); }
    Platform::StorageStatus CreateDirectories(const std::filesystem::path& p) override {
        return real.CreateDirectories(p);
    }
    Platform::StorageStatus SyncDirectory(const std::filesystem::path& p) override {
        return real.SyncDirectory(p);
    }

private:
    Platform::StorageStatus Refused(const char* what) const {
        return Platform::StorageStatus::Of(kind, std::string(what) + " refused by the test");
    }
    Platform::PosixFileSystem real;
};

}  // namespace PlatformTest
