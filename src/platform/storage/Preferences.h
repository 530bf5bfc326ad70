#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/StorageStatus.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// The persistent key-value preferences: integers and strings by key, in one SQLite database
// file in the data folder. Every key is held in memory from the open on: reads never touch the
// disk, and changes are seen by every read at once but reach the disk only with Flush (a
// commit of every change since the last one that landed): after Flush returns true the values
// survive the process being killed; changes since the last Flush may be lost that way.
//
// A Flush that meets a full disk, a lock held by another program, a read-only file or an I/O
// error keeps the changes in memory and reports the kind (status()); the next Flush writes them
// again, but not before kRetrySeconds have passed, so a disk in trouble costs one short bounded
// wait (kBusyMillis) a second, not one per change. Closing the store flushes once more.
//
// A key holds one value, an integer or a string; setting the other kind replaces it, and
// reading it as the wrong kind gives the default. Keys and values go to SQLite only as bound
// parameters, never as SQL text. Main thread only.
class Preferences {
public:
    // The database's name in the data folder.
    static constexpr const char* kFileName = "preferences.sqlite";
    // How long one attempt waits for a lock another program holds.
    static constexpr int kBusyMillis = 100;
    // How long after a failed Flush the next one tries the disk again.
    static constexpr double kRetrySeconds = 1.0;
    // What the player is told cannot be saved when the database does not take a write.
    static constexpr const char* kWhat = "the settings, statistics and deal in progress";

    // Opens (creating when missing) the database at `file` and reads every key. nullptr and a
    // logged error when it cannot be opened or read; `status` (when given) then says whether
    // the database is damaged (Corruption: it is no preferences database) or the disk stood in
    // the way (IOError, Full, Busy, ReadOnly).
    static std::unique_ptr<Preferences> Open(const std::filesystem::path& file,
                                             StorageStatus* status = nullptr);
    // Open, with what the game needs when it cannot:
    // - A damaged database (truncated, garbage, not a preferences database, a folder): the keys
    //   that can still be read are kept, the damaged files are moved aside as "<name>.broken"
    //   (and "-wal", "-shm" likewise; an older set-aside copy is replaced), and a fresh database
    //   at `file` takes the kept keys; `damaged` is set.
    // - A disk in the way (locked by another program, full, read-only, an I/O error, a folder
    //   in place of the shared-memory file): after a short bounded retry nothing is set aside;
    //   the keys that can be read are used from memory, every change waits there, and each
    //   Flush tries the file again (status() tells the kind meanwhile). When not even the keys
    //   could be read, nothing this run changes is written over them.
    // Never null; `recovered` tells how many keys were kept from a damaged database.
    static std::unique_ptr<Preferences> OpenOrRecover(const std::filesystem::path& file,
                                                      bool* damaged = nullptr,
                                                      std::size_t* recovered = nullptr);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The value, or `fallback` when the key is missing or holds a string.
    int GetInt(std::string_view key, int fallback = 0);
    // The value, or `fallback` when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {});
    // Sets the key in memory (for the next Flush). True.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    // Removes the key; removing a missing key is not an error.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Makes every change so far durable. True when there was nothing to write or the commit
    // succeeded; false when it did not (or was not tried again yet): the changes stay pending,
    // status() says why, and the player is told once through StorageHealth.
    bool Flush();

    // Ends the pause after a failed Flush: the next one tries the disk at once (for a caller
    // that knows the disk is back).
    void RetryNow() { retryAfter_ = {}; }
    // How the last write to the disk went (Ok before any).
    const StorageStatus& status() const { return status_; }
    // Whether changes wait in memory for the disk.
    bool pending() const { return clearAll_ || !dirty_.empty(); }
    const std::filesystem::path& file() const { return file_; }

private:
    struct Value {
        bool isInt = false;
        std::int64_t number = 0;
        std::string text;
    };
    using Values = std::map<std::string, Value, std::less<>>;

    Preferences(sqlite3* db, std::filesystem::path file);
    static std::unique_ptr<Preferences> OpenFile(const std::filesystem::path& file,
                                                 StorageStatus* status, bool log);
    bool Prepare();
    bool ReadAll(Values& out, StorageStatus& status);
    // Opens the file again after a start that could not, taking the keys this run has not
    // changed from it.
    bool Attach(StorageStatus& status);
    bool Write(StorageStatus& status);
    void Changed(std::string_view key);

    sqlite3* db_;
    std::filesystem::path file_;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    Values values_;
    // Keys changed since the last commit that landed; a key not in values_ was deleted.
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    // The stored keys could not be read: this run's values must not replace them.
    bool holdBack_ = false;
    StorageStatus status_;
    std::chrono::steady_clock::time_point retryAfter_{};
};

}  // namespace Platform
