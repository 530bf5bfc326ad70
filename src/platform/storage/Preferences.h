#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// The persistent key-value preferences: integers and strings by key, in one SQLite database
// file in the data folder. Changes are seen by every read at once but reach the disk only with
// Flush (a commit): after Flush returns true the values survive the process being killed;
// changes since the last Flush may be lost that way. Closing the store flushes.
//
// A key holds one value, an integer or a string; setting the other kind replaces it, and
// reading it as the wrong kind gives the default. Keys and values go to SQLite only as bound
// parameters, never as SQL text. Main thread only.
class Preferences {
public:
    // The database's name in the data folder.
    static constexpr const char* kFileName = "preferences.sqlite";

    // Opens (creating when missing) the database at `file`. nullptr and a logged error when it
    // cannot be opened or is not a preferences database.
    static std::unique_ptr<Preferences> Open(const std::filesystem::path& file);
    // Open, and when the database cannot be used (truncated, garbage, not a preferences
    // database, unreadable, a folder, a folder in place of its journal): the keys that can
    // still be read are kept, the damaged files are moved aside as "<name>.<epoch ms>.broken"
    // (and "-wal", "-shm" likewise), and a fresh database at `file` takes the kept keys. When
    // not even a fresh one can be made there, the preferences live in memory for this run.
    // Never null; `damaged` tells whether the stored database was set aside, `recovered` how
    // many keys were kept from it.
    static std::unique_ptr<Preferences> OpenOrRecover(const std::filesystem::path& file,
                                                      bool* damaged = nullptr,
                                                      std::size_t* recovered = nullptr);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The value, or `fallback` when the key is missing, holds a string, or a read fails.
    int GetInt(std::string_view key, int fallback = 0);
    // The value, or `fallback` when the key is missing, holds an integer, or a read fails.
    std::string GetString(std::string_view key, std::string_view fallback = {});
    // Sets the key; false (and a logged error) when the database refuses.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    // Removes the key; removing a missing key is not an error.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Makes every change so far durable. True when there was nothing to write or the commit
    // succeeded; false with a logged error otherwise (the changes stay pending).
    bool Flush();

    const std::filesystem::path& file() const { return file_; }

private:
    Preferences(sqlite3* db, std::filesystem::path file);
    bool Prepare();
    bool BeginIfNeeded();
    bool Exec(const char* sql);
    bool Step(sqlite3_stmt* statement, const char* what);

    sqlite3* db_;
    std::filesystem::path file_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool inTransaction_ = false;
};

}  // namespace Platform
