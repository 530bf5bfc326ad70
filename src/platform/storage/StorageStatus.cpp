/*
 * Turns errno values and SQLite result codes into one small set of failure kinds, and keeps the
 * process-wide record of which stores cannot save at present. Writers report each failure or
 * success by a name, and that name is the key that pairs a later success with the earlier failure.
 * The first failure's kind waits in the shared record until the frame takes it and words it for
 * the player. One mutex guards that record, so reports may come from several threads.
 */
#include "platform/storage/StorageStatus.h"

#include <sqlite3.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "platform/log/Log.h"

namespace Platform {

// No errno gives Corruption: a failed call says nothing about the file's content, so damage has to
// be found by reading it.
StorageKind StorageStatus::KindOfErrno(int err) {
    switch (err) {
        case 0:
            return StorageKind::Ok;
        case ENOENT:
            return StorageKind::NotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return StorageKind::Full;
        case EROFS:
        case EACCES:
        case EPERM:
            return StorageKind::ReadOnly;
        case EAGAIN:
        case EBUSY:
        case ETXTBSY:
            return StorageKind::Busy;
        default:
            return StorageKind::IOError;
    }
}

StorageKind StorageStatus::KindOfSqlite(int rc) {
    // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY, so it counts as Busy.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return StorageKind::Ok;
        case SQLITE_FULL:
            return StorageKind::Full;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StorageKind::Busy;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StorageKind::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StorageKind::Corruption;
        case SQLITE_TOOBIG:
            return StorageKind::TooLarge;
        default:  // SQLITE_IOERR, SQLITE_CANTOPEN, SQLITE_PROTOCOL, SQLITE_NOMEM, ...
            return StorageKind::IOError;
    }
}

std::string_view KindName(StorageKind kind) {
    switch (kind) {
        case StorageKind::Ok:
            return "ok";
        case StorageKind::NotFound:
            return "not found";
        case StorageKind::Corruption:
            return "corruption";
        case StorageKind::IOError:
            return "I/O error";
        case StorageKind::Full:
            return "full";
        case StorageKind::Busy:
            return "busy";
        case StorageKind::ReadOnly:
            return "read-only";
        case StorageKind::TooLarge:
            return "too large";
    }
    // Reached only by a value that is none of the enumerators.
    return "unknown";
}

namespace {
struct Health {
    std::mutex lock;
    // Names whose latest reported write failed; empty means no trouble.
    std::set<std::string, std::less<>> failing;
    StorageKind untold = StorageKind::Ok;
    // Set once the player's notice is taken; from then on Failed records no new one until Release.
    bool told = false;
};
Health& State() {
    static Health health;
    return health;
}
}  // namespace

void StorageHealth::Failed(std::string_view what, const StorageStatus& status) {
    Health& h = State();
    std::lock_guard guard(h.lock);
    // Only a name new to the set is logged, so a store that retries every second gives one warning
    // per outage.
    if (h.failing.insert(std::string(what)).second)
        Log::Warning("{} cannot be saved now ({}); kept in memory and saved when it can", what,
                     KindName(status.kind));
    // The first kind stays: Full followed by Busy still tells Full.
    if (!h.told && h.untold == StorageKind::Ok) h.untold = status.kind;
}

void StorageHealth::Landed(std::string_view what) {
    Health& h = State();
    std::lock_guard guard(h.lock);
    const auto it = h.failing.find(what);
    // Success without an earlier failure is the usual case and logs nothing.
    if (it == h.failing.end()) return;
    h.failing.erase(it);
    Log::Info("{} is saved again", what);
}

bool StorageHealth::Failing() {
    std::lock_guard guard(State().lock);
    return !State().failing.empty();
}

StorageKind StorageHealth::Untold() {
    std::lock_guard guard(State().lock);
    return State().untold;
}

StorageKind StorageHealth::TakeUntold() {
    Health& h = State();
    std::lock_guard guard(h.lock);
    const StorageKind kind = h.untold;
    // Polling with nothing to tell must not use up the run's single notice.
    if (kind != StorageKind::Ok) h.told = true;
    h.untold = StorageKind::Ok;
    return kind;
}

std::string StorageHealth::Notice(StorageKind kind) {
    std::string why;
    switch (kind) {
        case StorageKind::Full:
            why = "the disk is full";
            break;
        case StorageKind::Busy:
            why = "the saved data is locked by another program";
            break;
        case StorageKind::ReadOnly:
            why = "the saved data cannot be written to";
            break;
        default:
            why = "the disk reports an error";
            break;
    }
    return "Your progress cannot be saved right now: " + why +
           ". The game goes on and saves it as soon as it can.";
}

std::string StorageHealth::ShortNotice(StorageKind kind) {
    switch (kind) {
        case StorageKind::Full:
            return "Cannot save: the disk is full";
        case StorageKind::Busy:
            return "Cannot save: data is locked";
        case StorageKind::ReadOnly:
            return "Cannot save: data is read-only";
        default:
            return "Cannot save: disk error";
    }
}

void StorageHealth::Release() {
    Health& h = State();
    std::lock_guard guard(h.lock);
    h.failing.clear();
    h.untold = StorageKind::Ok;
    h.told = false;
}

}  // namespace Platform
