// An SQLite file system over the real one that refuses writes with a chosen result code while a
// test says so (SQLITE_FULL for a full disk, SQLITE_IOERR_WRITE for a failing one). Installed as
// the default for the life of the object, so the code under test opens its databases as usual.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace PlatformTest {

// Puts a thin layer between SQLite and the VFS that was the default. Open gives each file a File
// header followed by the real file's own bytes, and a method table whose entries forward to that
// real file. Write, truncate and sync first ask the owner for a fault; opens, reads and locks do
// not. The method table and the fault are shared by all files opened here, so databases must be
// closed before the object is destroyed.
class FaultyVfs {
public:
    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps the real entries for what is not replaced below, such as
        // deleting a file.
        vfs_ = *real_;
        vfs_.zName = "faulty";
        // SQLite allocates this many bytes per open file. With a 16-byte File and a real size of
        // 120 it allocates 136, and the real file starts at byte 16.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering again with 1 makes the earlier default the default once more.
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite and pAppData hold addresses inside this object, so a copy would not be the registered
    // one.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // The result every write, truncate and sync returns from now on; SQLITE_OK lets them through.
    void Refuse(int rc) { fault_ = rc; }

private:
    struct File {
        // Must stay the first member: SQLite's sqlite3_file pointer is cast straight to File.
        sqlite3_file base;
        FaultyVfs* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* R(sqlite3_file* f) { return Of(f)->real(); }
    int Fault() const { return fault_.load(); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        File* f = Of(file);
        std::memset(f, 0, sizeof(File));
        f->owner = self;
        // The real xOpen gets its own VFS, since pAppData in vfs_ now points to this object.
        const int rc = self->real_->xOpen(self->real_, name, f->real(), flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. If the real open
        // left it null, the zeroed header keeps ours null too.
        if (f->real()->pMethods) {
            self->methods_ = *f->real()->pMethods;
            // Version 3 adds xFetch and xUnfetch, which are not wrapped and would take our File
            // for the real one. Version 2 keeps SQLite from calling them.
            if (self->methods_.iVersion > 2) self->methods_.iVersion = 2;
            self->methods_.xClose = [](sqlite3_file* p) { return R(p)->pMethods->xClose(R(p)); };
            self->methods_.xRead = [](sqlite3_file* p, void* b, int n, sqlite3_int64 o) {
                return R(p)->pMethods->xRead(R(p), b, n, o);
            };
            self->methods_.xWrite = [](sqlite3_file* p, const void* b, int n, sqlite3_int64 o) {
                // A nonzero code returns before the real file is touched, so a refused write
                // leaves its content unchanged.
                if (int rc = Of(p)->owner->Fault()) return rc;
                return R(p)->pMethods->xWrite(R(p), b, n, o);
            };
            self->methods_.xTruncate = [](sqlite3_file* p, sqlite3_int64 size) {
                if (int rc = Of(p)->owner->Fault()) return rc;
                return R(p)->pMethods->xTruncate(R(p), size);
            };
            self->methods_.xSync = [](sqlite3_file* p, int flags) {
                if (int rc = Of(p)->owner->Fault()) return rc;
                return R(p)->pMethods->xSync(R(p), flags);
            };
            self->methods_.xFileSize = [](sqlite3_file* p, sqlite3_int64* size) {
                return R(p)->pMethods->xFileSize(R(p), size);
            };
            self->methods_.xLock = [](sqlite3_file* p, int l) {
                return R(p)->pMethods->xLock(R(p), l);
            };
            self->methods_.xUnlock = [](sqlite3_file* p, int l) {
                return R(p)->pMethods->xUnlock(R(p), l);
            };
            self->methods_.xCheckReservedLock = [](sqlite3_file* p, int* out) {
                return R(p)->pMethods->xCheckReservedLock(R(p), out);
            };
            self->methods_.xFileControl = [](sqlite3_file* p, int op, void* arg) {
                return R(p)->pMethods->xFileControl(R(p), op, arg);
            };
            self->methods_.xSectorSize = [](sqlite3_file* p) {
                return R(p)->pMethods->xSectorSize(R(p));
            };
            self->methods_.xDeviceCharacteristics = [](sqlite3_file* p) {
                return R(p)->pMethods->xDeviceCharacteristics(R(p));
            };
            self->methods_.xShmMap = [](sqlite3_file* p, int page, int size, int extend,
                                        void volatile** out) {
                return R(p)->pMethods->xShmMap(R(p), page, size, extend, out);
            };
            self->methods_.xShmLock = [](sqlite3_file* p, int offset, int n, int flags) {
                return R(p)->pMethods->xShmLock(R(p), offset, n, flags);
            };
            self->methods_.xShmBarrier = [](sqlite3_file* p) { R(p)->pMethods->xShmBarrier(R(p)); };
            self->methods_.xShmUnmap = [](sqlite3_file* p, int deleteFlag) {
                return R(p)->pMethods->xShmUnmap(R(p), deleteFlag);
            };
            f->base.pMethods = &self->methods_;
        }
        return rc;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    sqlite3_io_methods methods_{};
    // Atomic, so a test may change the fault while another thread uses the database.
    std::atomic<int> fault_{SQLITE_OK};
};

}  // namespace PlatformTest
