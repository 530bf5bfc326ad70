/*
 * Keeps preferences in one SQLite table and gathers changes in a transaction: the first set or
 * delete begins it, and it stays open until Flush commits. Reads use the same connection, which is
 * why they see changes not yet committed. Open gives up at the first failed step, while
 * OpenOrRecover salvages rows, renames the old files, opens again and writes the rows back through
 * the normal setters. The three prepared statements are shared by all calls, so every use must
 * reset its statement on leaving.
 */
#include "platform/storage/Preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace Platform {

namespace {
// Resets a statement whatever way the caller leaves.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        // Resetting keeps the bindings, so they are cleared separately. Without the reset, the
        // next bind on a statement still standing on a row would be refused.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// The key is parameter 1 in all three prepared statements. The explicit length means the view
// needs no terminating zero, and SQLITE_TRANSIENT makes SQLite take its own copy.
bool BindKey(sqlite3_stmt* s, std::string_view key) {
    return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}
}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // A bare name such as ":memory:" has no parent and skips this. The error code is not examined:
    // if the folder is still absent, the open below fails and logs.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("cannot open the preferences {}: {}", file.string(),
                   db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // A failed open can still hand out a handle, which has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the object owns the connection, so each early return below also finalizes the
    // statements and closes it.
    std::unique_ptr<Preferences> prefs(new Preferences(db, file));
    // WAL with full sync: a commit is one append plus one fsync, and a committed value survives
    // both a killed process and a power cut.
    if (!prefs->Exec("PRAGMA journal_mode=WAL") || !prefs->Exec("PRAGMA synchronous=FULL") ||
        !prefs->Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)") ||
        !prefs->Prepare())
        return nullptr;
    // A truncated or overwritten file may open and still be no database: look at every page.
    sqlite3_stmt* check = nullptr;
    // An intact database answers with the single row "ok"; otherwise the first row describes a
    // problem, so one step is enough to decide.
    bool intact =
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                             ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                             : "") == "ok";
    // Must come before the return below: sqlite3_close refuses to close a connection that still
    // has an unfinalized statement.
    sqlite3_finalize(check);
    if (!intact) {
        Log::Error("the preferences {} are damaged", file.string());
        return nullptr;
    }
    return prefs;
}

namespace {
// Every key and value still readable from a damaged database, read only; as far as it goes.
struct Row {
    std::string key, text;
    // Selects which field holds the value: `value` when true, `text` when false.
    bool isInt = false;
    int value = 0;
};
std::vector<Row> Salvage(const std::filesystem::path& file) {
    std::vector<Row> rows;
    std::error_code ec;
    // A missing file or a folder yields no rows.
    if (!std::filesystem::is_regular_file(file, ec)) return rows;
    sqlite3* db = nullptr;
    // Immutable: nothing is written to the damaged files, not even a journal replay.
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* all = nullptr;
        // The loop ends at the first step that gives no row, so an error midway keeps the rows
        // already read.
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) == SQLITE_OK)
            while (sqlite3_step(all) == SQLITE_ROW) {
                const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                if (!k) continue;
                // Anything but an integer is read as text: a stored 1.5 would come back as "1.5",
                // and a NULL value is dropped.
                if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
                    rows.push_back({k, {}, true, sqlite3_column_int(all, 1)});
                } else if (const auto* v =
                               reinterpret_cast<const char*>(sqlite3_column_text(all, 1))) {
                    rows.push_back({k, v, false, 0});
                }
            }
        sqlite3_finalize(all);
    }
    sqlite3_close(db);
    return rows;
}
}  // namespace

std::unique_ptr<Preferences> Preferences::OpenOrRecover(const std::filesystem::path& file,
                                                        bool* damaged, std::size_t* recovered) {
    if (damaged) *damaged = false;
    if (recovered) *recovered = 0;
    if (auto prefs = Open(file)) return prefs;
    // Has to run before the renames, since it reads the files under their original name.
    const auto rows = Salvage(file);
    if (recovered) *recovered = rows.size();
    // One stamp serves all three files, so a set moved together stays recognizable.
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    bool moved = false;
    // The journal files go too, or they would lie beside a fresh database they do not belong to.
    // The suffix stays last: with stamp 1000, "p.sqlite-wal" becomes "p.sqlite.1000.broken-wal",
    // still matching "p.sqlite.1000.broken".
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path part = file.string() + suffix;
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link is moved aside as well.
        if (!std::filesystem::exists(std::filesystem::symlink_status(part, ec))) continue;
        const std::filesystem::path aside =
            file.string() + "." + std::to_string(stamp) + ".broken" + suffix;
        std::filesystem::rename(part, aside, ec);
        if (ec)
            Log::Error("the damaged {} cannot be moved aside: {}", part.string(), ec.message());
        else
            moved = true;
    }
    if (damaged) *damaged = moved;
    Log::Error("the preferences {} were set aside; {} keys recovered, the rest starts afresh",
               file.string(), rows.size());
    std::unique_ptr<Preferences> prefs = Open(file);
    if (!prefs) {
        Log::Error("no preferences can be stored in {}; this run keeps them in memory",
                   file.parent_path().string());
        // Flush still succeeds on this store, but its values end with the process.
        prefs = Open(":memory:");
    }
    if (!prefs) std::abort();  // SQLite without memory: nothing can run
    for (const Row& row : rows)
        if (row.isInt)
            prefs->SetInt(row.key, row.value);
        else
            prefs->SetString(row.key, row.text);
    // The setters above share one transaction, so all the recovered rows are committed at once.
    prefs->Flush();
    return prefs;
}

Preferences::Preferences(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
}

Preferences::~Preferences() {
    // Comes first because closing rolls back an open transaction; if this commit fails, the
    // pending changes are lost.
    Flush();
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

bool Preferences::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // SQLite allocates the message, so it is logged before being freed.
    Log::Error("preferences: \"{}\" failed: {}", sql, message ? message : sqlite3_errmsg(db_));
    sqlite3_free(message);
    return false;
}

// Stops at the first statement that fails. The insert turns into an update when the key exists, so
// a key never has two rows.
bool Preferences::Prepare() {
    const auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK)
            return true;
        Log::Error("preferences: cannot prepare \"{}\": {}", sql, sqlite3_errmsg(db_));
        return false;
    };
    return prepare("SELECT value FROM prefs WHERE key = ?1", &get_) &&
           prepare(
               "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               &set_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &delete_);
}

bool Preferences::BeginIfNeeded() {
    if (inTransaction_) return true;
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not in a later
    // statement. That lock is held until the commit.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    inTransaction_ = true;
    return true;
}

// For statements that return no rows, where SQLITE_DONE is the only success.
bool Preferences::Step(sqlite3_stmt* statement, const char* what) {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Log::Error("preferences: {} failed: {}", what, sqlite3_errmsg(db_));
    return false;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    Reset reset{get_};
    if (!BindKey(get_, key) || sqlite3_step(get_) != SQLITE_ROW) return fallback;
    // The value column has no declared type, so a value keeps the kind it was bound with: the text
    // "12" is not an integer here and gives the fallback.
    if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return fallback;
    return static_cast<int>(sqlite3_column_int64(get_, 0));
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    Reset reset{get_};
    if (!BindKey(get_, key) || sqlite3_step(get_) != SQLITE_ROW ||
        sqlite3_column_type(get_, 0) != SQLITE_TEXT)
        return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    // The byte count preserves embedded zeros, and the copy is made before Reset invalidates
    // SQLite's buffer.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(get_, 0)));
}

bool Preferences::HasKey(std::string_view key) {
    Reset reset{get_};
    return BindKey(get_, key) && sqlite3_step(get_) == SQLITE_ROW;
}

bool Preferences::SetInt(std::string_view key, int value) {
    if (!BeginIfNeeded()) return false;
    Reset reset{set_};
    if (!BindKey(set_, key) || sqlite3_bind_int64(set_, 2, value) != SQLITE_OK) return false;
    return Step(set_, "SetInt");
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    if (!BeginIfNeeded()) return false;
    Reset reset{set_};
    if (!BindKey(set_, key) ||
        sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    return Step(set_, "SetString");
}

bool Preferences::DeleteKey(std::string_view key) {
    if (!BeginIfNeeded()) return false;
    Reset reset{delete_};
    if (!BindKey(delete_, key)) return false;
    return Step(delete_, "DeleteKey");
}

bool Preferences::DeleteAll() {
    if (!BeginIfNeeded()) return false;
    // Runs inside the open transaction, so the rows leave the disk only with the next commit.
    return Exec("DELETE FROM prefs");
}

bool Preferences::Flush() {
    if (!inTransaction_) return true;
    if (!Exec("COMMIT")) return false;
    // Cleared only after a successful commit, so a later Flush tries again.
    inTransaction_ = false;
    return true;
}

}  // namespace Platform
