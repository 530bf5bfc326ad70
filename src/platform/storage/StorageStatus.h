#pragma once

#include <string>
#include <string_view>

namespace Platform {

// What kind of failure a storage call met. A caller must be able to tell a damaged file (only
// `Corruption`: it exists and is no stored text) from a disk that is full, locked or read-only,
// or that failed to read or write: those say nothing about the data, which is never set aside
// for them.
enum class StorageKind { Ok, NotFound, Corruption, IOError, Full, Busy, ReadOnly, TooLarge };

struct StorageStatus {
    StorageKind kind = StorageKind::Ok;
    std::string message;

    bool ok() const { return kind == StorageKind::Ok; }
    // Only a file that exists and does not hold a stored text is damage.
    bool damaged() const { return kind == StorageKind::Corruption; }
    // The disk or another program stands in the way; the data may be whole.
    bool storageError() const {
        return kind == StorageKind::IOError || kind == StorageKind::Full ||
               kind == StorageKind::Busy || kind == StorageKind::ReadOnly;
    }

    static StorageStatus Ok() { return {}; }
    static StorageStatus Of(StorageKind kind, std::string message) {
        return {kind, std::move(message)};
    }
    // The kind of an errno value from open, read, write, fsync, rename or link.
    static StorageKind KindOfErrno(int err);
    // The kind of an SQLite result code (primary or extended).
    static StorageKind KindOfSqlite(int rc);
};

// A short name of the kind for logs ("full", "busy", ...).
std::string_view KindName(StorageKind kind);

// Whether the game's saves land, for telling the player once per run that progress cannot be
// saved. Every store reports its writes here (from any thread); the frame shows the notice.
class StorageHealth {
public:
    // A write of `what` did not land (the data stays in memory and is written again later).
    static void Failed(std::string_view what, const StorageStatus& status);
    // A write of `what` landed; when every failing store has landed again the trouble is over.
    static void Landed(std::string_view what);
    // Whether some write is waiting for storage to work again.
    static bool Failing();
    // The kind of the first failure not told to the player yet (Ok when none), leaving it.
    static StorageKind Untold();
    // The kind of the first failure not told to the player yet, once: the caller tells the
    // player. Ok when there is nothing to tell.
    static StorageKind TakeUntold();
    // The player's text for a failure of `kind`, and the short one a toast holds.
    static std::string Notice(StorageKind kind);
    static std::string ShortNotice(StorageKind kind);
    // Forgets everything (a new game in the same process).
    static void Release();
};

}  // namespace Platform
