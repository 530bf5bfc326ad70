/*
 * Keeps preferences in a SQLite table with a full copy in memory: getters answer from the copy,
 * setters change it and note the key, and Flush writes the noted keys in one transaction. Opening
 * checks the file and loads the table. When that fails, OpenOrRecover salvages what it can and
 * either runs from memory, with Flush attaching the file later, or sets a damaged file aside and
 * starts a new one. A failed write keeps its changes and starts a pause before the next try. No
 * method takes a lock and SQLite's own mutex is off, so an object must be used by one thread at a
 * time.
 */
#include "platform/storage/Preferences.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace Platform {

namespace {
// Resets a statement whatever way the caller leaves.
struct Reset {
    // SQLite refuses to bind a statement that was stepped and not reset, so without this the
    // second key in a write would fail. Clearing the bindings also drops the copied key and text.
    sqlite3_stmt* s;
    ~Reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// The length is passed because a view need not end in a zero byte, and SQLITE_TRANSIENT makes
// SQLite take its own copy.
bool BindKey(sqlite3_stmt* s, std::string_view key) {
    return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

// SQLITE_ERROR says little by itself, so the connection's extended code is used in its place. Call
// this before anything else uses the connection, since the code and message describe its latest
// call. `db` may be null, and then the text comes from `rc` alone.
StorageStatus SqliteStatus(sqlite3* db, int rc, std::string_view what) {
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const StorageKind kind = StorageStatus::KindOfSqlite(rc != SQLITE_ERROR ? rc : extended);
    return StorageStatus::Of(
        kind, std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// Runs `sql`; on failure fills `status`.
bool Exec(sqlite3* db, const char* sql, StorageStatus& status) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    status = SqliteStatus(db, rc, sql);
    return false;
}

// The link itself is looked at, not its target, so a link is refused. A path that cannot be
// examined counts as absent, which leaves it to the open to report the error.
bool IsPlainFileOrAbsent(const std::filesystem::path& file) {
    std::error_code ec;
    const auto s = std::filesystem::symlink_status(file, ec);
    return !std::filesystem::exists(s) || std::filesystem::is_regular_file(s);
}
}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& file,
                                               StorageStatus* status) {
    return OpenFile(file, status, true);
}

// Returns a store with the table loaded, or null with the reason in `statusOut`, which is not
// touched on success. Attach passes false for `log` because Flush reports its failures, and only
// when their kind changes.
std::unique_ptr<Preferences> Preferences::OpenFile(const std::filesystem::path& file,
                                                   StorageStatus* statusOut, bool log) {
    StorageStatus status;
    auto fail = [&](StorageStatus s) -> std::unique_ptr<Preferences> {
        if (log)
            Log::Error("cannot open the preferences {} ({}): {}", file.string(), KindName(s.kind),
                       s.message);
        if (statusOut) *statusOut = std::move(s);
        return nullptr;
    };
    // A folder, a device or a link where the database belongs is no database.
    if (file != ":memory:" && !IsPlainFileOrAbsent(file))
        return fail(StorageStatus::Of(StorageKind::Corruption, "not a regular file"));
    std::error_code ec;
    // An error here is ignored: without the folder the open below fails and gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails. The message lives in it, so
        // the status is built before it is closed.
        status = SqliteStatus(db, rc, "open");
        sqlite3_close(db);
        return fail(std::move(status));
    }
    // From here `prefs` owns the connection, so each failure below closes it through the
    // destructor.
    std::unique_ptr<Preferences> prefs(new Preferences(db, file));
    // WAL with full sync: a commit is one append plus one fsync, and a committed value survives
    // both a killed process and a power cut.
    if (!Exec(db, "PRAGMA journal_mode=WAL", status) ||
        !Exec(db, "PRAGMA synchronous=FULL", status) ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)",
              status))
        return fail(std::move(status));
    // A truncated or overwritten file may open and still be no database: look at every page.
    sqlite3_stmt* check = nullptr;
    // `step` carries the code of the prepare, then of the step. A sound database answers with one
    // row, "ok"; otherwise the first row describes the first problem and becomes the message.
    int step = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (step == SQLITE_OK) step = sqlite3_step(check);
    if (step == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!text || std::string_view(text) != "ok")
            status = StorageStatus::Of(StorageKind::Corruption, text ? text : "no answer");
    } else {
        status = SqliteStatus(db, step, "quick_check");
    }
    // Must come before any return: a connection with an unfinalized statement refuses to close.
    sqlite3_finalize(check);
    if (!status.ok()) return fail(std::move(status));
    // Prepare logs its failure without filling `status`, so a status still Ok here means that it
    // was the one that failed.
    if (!prefs->Prepare() || !prefs->ReadAll(prefs->values_, status))
        return fail(status.ok() ? SqliteStatus(db, SQLITE_ERROR, "prepare") : std::move(status));
    return prefs;
}

namespace {
// Every key and value still readable from a database that cannot be opened for writing, read
// only; as far as it goes. First as SQLite reads it (the journal included), then, when that is
// refused (a lock, a shared-memory file that cannot be made), the main file alone: nothing is
// written to the files either way, not even a journal replay.
struct Row {
    // `isInt` tells which field counts: `value` when true, `text` when false.
    std::string key, text;
    bool isInt = false;
    std::int64_t value = 0;
};
// True only when the table was read to its end. On false, `rows` still holds what the last attempt
// got, and the caller uses it.
bool Salvage(const std::filesystem::path& file, std::vector<Row>& rows) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    // The second form takes no locks and ignores the journal, so commits that are still only in
    // the "-wal" file are missing from it.
    for (const std::string& uri :
         {"file:" + file.string() + "?mode=ro", "file:" + file.string() + "?immutable=1"}) {
        rows.clear();
        sqlite3* db = nullptr;
        bool read = false;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(db, Preferences::kBusyMillis);
            sqlite3_stmt* all = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) ==
                SQLITE_OK) {
                int rc;
                while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
                    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                    if (!k) continue;
                    // An integer stays one; other kinds are taken as text, so a stored 1.5 becomes
                    // "1.5", and a null is skipped.
                    if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
                        rows.push_back({k, {}, true, sqlite3_column_int64(all, 1)});
                    } else if (const auto* v =
                                   reinterpret_cast<const char*>(sqlite3_column_text(all, 1))) {
                        rows.push_back(
                            {k,
                             std::string(v, static_cast<std::size_t>(sqlite3_column_bytes(all, 1))),
                             false, 0});
                    }
                }
                // A damaged page ends the loop with an error code instead; the rows before it are
                // kept.
                read = rc == SQLITE_DONE;
            }
            sqlite3_finalize(all);
        }
        sqlite3_close(db);
        if (read) return true;
    }
    return false;
}

// Links are not followed, so a link to nothing is found too and can be moved aside.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}
}  // namespace

// Always returns a store: the opened file, one without a connection that Flush attaches later, or
// a new database refilled with the salvaged rows. Both out parameters are optional and keep false
// and 0 unless the file was judged damaged.
std::unique_ptr<Preferences> Preferences::OpenOrRecover(const std::filesystem::path& file,
                                                        bool* damaged, std::size_t* recovered) {
    if (damaged) *damaged = false;
    if (recovered) *recovered = 0;
    StorageStatus status;
    if (auto prefs = Open(file, &status)) return prefs;
    // A lock is usually let go soon: a short bounded wait before playing from memory.
    for (int attempt = 0; attempt < 3 && status.kind == StorageKind::Busy; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kBusyMillis));
        if (auto prefs = Open(file, &status)) return prefs;
    }
    std::vector<Row> rows;
    // Has to come before the files are moved, while they still stand under their own names.
    const bool read = Salvage(file, rows);

    if (!status.damaged()) {
        // The disk is in the way, the data is not damaged: nothing is set aside.
        std::unique_ptr<Preferences> prefs(new Preferences(nullptr, file));
        // These keys are not marked as changed: they came from the file, and a mark would let them
        // win over newer stored values when the file is attached.
        for (const Row& row : rows)
            prefs->values_[row.key] = Value{row.isInt, row.value, row.text};
        std::error_code ec;
        // A file with contents that could not be read holds values this run does not know, so
        // Flush refuses to write over them. A missing or empty file has nothing to lose and does
        // not hold back.
        prefs->holdBack_ =
            !read && std::filesystem::exists(file, ec) && std::filesystem::file_size(file, ec) > 0;
        // Kept so that Flush logs only a different kind of failure and reports the landing once a
        // write succeeds.
        prefs->status_ = status;
        prefs->retryAfter_ = std::chrono::steady_clock::now() +
                             std::chrono::milliseconds(static_cast<int>(kRetrySeconds * 1000));
        Log::Error("the preferences {} cannot be opened ({}); {} keys are used from memory{}",
                   file.string(), KindName(status.kind), rows.size(),
                   prefs->holdBack_ ? " and the stored ones are left as they are"
                                    : " and written as soon as the file takes them");
        StorageHealth::Failed(kWhat, status);
        return prefs;
    }

    if (recovered) *recovered = rows.size();
    bool moved = false;
    // The journal files go along, or the new database would find a journal that belongs to the old
    // one. "p.db-wal" becomes "p.db.broken-wal", the name SQLite looks for beside "p.db.broken",
    // so the copy keeps its journal.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path part = file.string() + suffix;
        if (!Exists(part)) continue;
        // One set-aside copy per database: a later one replaces it.
        const std::filesystem::path aside = file.string() + ".broken" + suffix;
        std::error_code ec;
        // Clears a folder as well, which a rename could not replace by a file. The rename
        // overwrites `ec`, so only its own outcome counts.
        std::filesystem::remove_all(aside, ec);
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
        prefs = Open(":memory:");
    }
    if (!prefs) std::abort();  // SQLite without memory: nothing can run
    // Unlike above, each key is marked as changed, because the new database is empty and needs
    // them all written.
    for (const Row& row : rows)
        prefs->values_[row.key] = Value{row.isInt, row.value, row.text}, prefs->Changed(row.key);
    // The result is not needed: keys that could not be written stay pending for a later Flush.
    prefs->Flush();
    return prefs;
}

// A null `db` is allowed and means that values live in memory until Attach succeeds.
Preferences::Preferences(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {
    if (db_) sqlite3_busy_timeout(db_, kBusyMillis);
}

Preferences::~Preferences() {
    // The last chance of this run: tried even inside the pause after a failure.
    retryAfter_ = {};
    if (pending() && !Flush())
        Log::Error("the preferences could not be saved before closing ({})",
                   KindName(status_.kind));
    // Statements go before the connection, which would otherwise refuse to close. Null ones are
    // accepted.
    sqlite3_finalize(set_);
    sqlite3_finalize(delete_);
    if (db_) sqlite3_close(db_);
}

// Both statements take the key as parameter 1, so BindKey serves either. If the second fails to
// prepare, the destructor still frees the first.
bool Preferences::Prepare() {
    const auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK)
            return true;
        Log::Error("preferences: cannot prepare \"{}\": {}", sql, sqlite3_errmsg(db_));
        return false;
    };
    return prepare(
               "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               &set_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &delete_);
}

// A failed prepare skips the loop and is reported at the end like a failed step. `out` is emptied
// first and may be partly filled on failure.
bool Preferences::ReadAll(Values& out, StorageStatus& status) {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &all, nullptr);
    out.clear();
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(all);
        if (rc != SQLITE_ROW) break;
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        if (!k) continue;
        Value v;
        // Only what the store writes: an integer or a text (another kind reads as missing).
        const int type = sqlite3_column_type(all, 1);
        if (type == SQLITE_INTEGER) {
            v.isInt = true;
            v.number = sqlite3_column_int64(all, 1);
        } else if (const auto* t = type == SQLITE_TEXT
                                       ? reinterpret_cast<const char*>(sqlite3_column_text(all, 1))
                                       : nullptr) {
            // The length is asked for after the text, so it counts UTF-8 bytes, and a text with a
            // zero byte inside stays whole.
            v.text.assign(t, static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
        } else {
            continue;
        }
        out[k] = std::move(v);
    }
    sqlite3_finalize(all);
    if (rc == SQLITE_DONE) return true;
    status = SqliteStatus(db_, rc, "read");
    return false;
}

// Only the key is noted; Write looks up its value later, so ten changes to one key cost one row.
// The search first avoids building a string for a key already noted.
void Preferences::Changed(std::string_view key) {
    if (auto it = dirty_.find(key); it == dirty_.end()) dirty_.emplace(key);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const auto it = values_.find(key);
    // Kinds are not converted: a key stored as the text "5" gives the fallback.
    if (it == values_.end() || !it->second.isInt) return fallback;
    return static_cast<int>(it->second.number);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.isInt) return std::string(fallback);
    return it->second.text;
}

bool Preferences::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

// True means the value is held in memory; it reaches the file with the next successful Flush.
bool Preferences::SetInt(std::string_view key, int value) {
    Value& v = values_[std::string(key)];
    v.isInt = true;
    v.number = value;
    v.text.clear();
    Changed(key);
    return true;
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    // Setting replaces the kind as well, so a key that held an integer reads as missing to GetInt
    // afterwards.
    Value& v = values_[std::string(key)];
    v.isInt = false;
    v.number = 0;
    v.text.assign(value);
    Changed(key);
    return true;
}

bool Preferences::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Noted even when memory has no such key, since a file not yet attached may hold it. Write
    // takes a noted key without a value as a deletion.
    Changed(key);
    return true;
}

bool Preferences::DeleteAll() {
    values_.clear();
    // Earlier changes are moot once all rows go. Keys set afterwards are noted anew and written
    // after the deletion in the same transaction, so they survive it.
    dirty_.clear();
    clearAll_ = true;
    return true;
}

// Merges the file into memory. If the file holds a=3 and b=1 and this run has set a to 7, memory
// ends with a=7 and b=1, and only a is written.
bool Preferences::Attach(StorageStatus& status) {
    std::unique_ptr<Preferences> opened = OpenFile(file_, &status, false);
    if (!opened) return false;
    // The keys this run has not changed are taken as the file holds them now.
    for (auto& [key, value] : opened->values_)
        if (!clearAll_ && dirty_.find(key) == dirty_.end()) values_[key] = std::move(value);
    // After the swaps `opened` holds this object's empty handles, so its destructor leaves the
    // live connection alone.
    std::swap(db_, opened->db_);
    std::swap(set_, opened->set_);
    std::swap(delete_, opened->delete_);
    opened->dirty_.clear();
    Log::Info("the preferences {} can be written again", file_.string());
    return true;
}

// Stores all noted changes or none. IMMEDIATE takes the write lock at the start, so a lock held
// elsewhere shows before any row is touched. The caller clears the notes, and only on success.
bool Preferences::Write(StorageStatus& status) {
    if (!Exec(db_, "BEGIN IMMEDIATE", status)) return false;
    bool ok = !clearAll_ || Exec(db_, "DELETE FROM prefs", status);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const auto value = values_.find(*it);
        sqlite3_stmt* s = value == values_.end() ? delete_ : set_;
        // Declared inside the loop so that the statement is reset after each key and before the
        // commit.
        Reset reset{s};
        ok = BindKey(s, *it);
        if (ok && value != values_.end())
            ok = (value->second.isInt
                      ? sqlite3_bind_int64(s, 2, value->second.number)
                      : sqlite3_bind_text(s, 2, value->second.text.data(),
                                          static_cast<int>(value->second.text.size()),
                                          SQLITE_TRANSIENT)) == SQLITE_OK;
        if (ok) {
            const int rc = sqlite3_step(s);
            ok = rc == SQLITE_DONE;
            if (!ok) status = SqliteStatus(db_, rc, "write");
        } else {
            status = SqliteStatus(db_, SQLITE_TOOBIG, "bind");
        }
    }
    if (ok && Exec(db_, "COMMIT", status)) return true;
    // Whatever SQLite left of the transaction goes; the changes are still in memory.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// True only when nothing is left unsaved. False inside the pause comes without a new try, so
// frequent calls do not hammer a failing disk.
bool Preferences::Flush() {
    if (!pending()) return true;
    if (holdBack_) return false;
    // The steady clock does not jump when the system time is set, so the pause keeps its length.
    const auto now = std::chrono::steady_clock::now();
    if (now < retryAfter_) return false;
    StorageStatus status;
    // Attach runs only without a connection, and Write only with one; `status` then holds the
    // reason of whichever failed.
    if ((db_ || Attach(status)) && Write(status)) {
        dirty_.clear();
        clearAll_ = false;
        if (!status_.ok()) StorageHealth::Landed(kWhat);
        status_ = StorageStatus::Ok();
        return true;
    }
    // Repeated failures of one kind are logged once, not at each retry.
    if (status_.ok() || status_.kind != status.kind)
        Log::Error("the preferences cannot be saved now ({}): {}", KindName(status.kind),
                   status.message);
    status_ = status;
    retryAfter_ = now + std::chrono::milliseconds(static_cast<int>(kRetrySeconds * 1000));
    StorageHealth::Failed(kWhat, status_);
    // A connection that found its files read-only or failing keeps that view of them (SQLite
    // falls back to reading only when the shared memory cannot be made): the next try opens
    // the file afresh. A lock or a full disk passes by itself.
    if (db_ && (status.kind == StorageKind::ReadOnly || status.kind == StorageKind::IOError)) {
        // With `db_` null the next try goes through Attach, which also prepares both statements
        // again. The noted changes stay in memory meanwhile.
        sqlite3_finalize(set_);
        sqlite3_finalize(delete_);
        set_ = delete_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return false;
}

}  // namespace Platform
