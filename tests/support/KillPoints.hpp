#pragma once
// Kills the process at a chosen point among its store writes, for kill tests run in a forked
// child. A point is every write, sync and truncation SQLite makes to a store file, its log or
// its index (through a file layer installed in front of the system's), plus any point a test
// marks itself (after a call returns). The child arms point n; the parent runs n = 1, 2, ...
// until a child ends without being killed, so every point is hit once.
#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace test_support {

class KillPoints {
public:
    // Kills the process at the `n`th point from now (0: never) and counts the points passed.
    static void arm(long n) {
        countdown() = n;
        passed() = 0;
        install();
    }
    static void point() {
        ++passed();
        long& left = countdown();
        if (left > 0 && --left == 0) std::raise(SIGKILL);
    }
    static long& passed() {
        static long count = 0;
        return count;
    }

private:
    static long& countdown() {
        static long left = 0;
        return left;
    }

    // A file of the layer: the real file lives right behind it.
    struct File {
        sqlite3_file base;
        static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1); }
    };

    static sqlite3_vfs*& realVfs() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static sqlite3_io_methods& methods() {
        static sqlite3_io_methods m{};
        return m;
    }

    static void buildMethods(const sqlite3_io_methods* r) {
        static const sqlite3_io_methods* realMethods = nullptr;
        if (realMethods) return;
        realMethods = r;
        static const sqlite3_io_methods* const* rm = &realMethods;
        sqlite3_io_methods& m = methods();
        m.iVersion = r->iVersion < 3 ? r->iVersion : 3;
        m.xClose = [](sqlite3_file* f) { return (*rm)->xClose(File::real(f)); };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return (*rm)->xRead(File::real(f), p, n, at); };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            point();
            return (*rm)->xWrite(File::real(f), p, n, at);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            point();
            return (*rm)->xTruncate(File::real(f), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            point();
            return (*rm)->xSync(File::real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return (*rm)->xFileSize(File::real(f), size); };
        m.xLock = [](sqlite3_file* f, int l) { return (*rm)->xLock(File::real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return (*rm)->xUnlock(File::real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return (*rm)->xCheckReservedLock(File::real(f), out); };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return (*rm)->xFileControl(File::real(f), op, arg); };
        m.xSectorSize = [](sqlite3_file* f) { return (*rm)->xSectorSize(File::real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return (*rm)->xDeviceCharacteristics(File::real(f)); };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return (*rm)->xShmMap(File::real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return (*rm)->xShmLock(File::real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { (*rm)->xShmBarrier(File::real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return (*rm)->xShmUnmap(File::real(f), deleteFlag); };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return (*rm)->xFetch(File::real(f), at, n, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return (*rm)->xUnfetch(File::real(f), at, p); };
    }

    // Installed once per process, as the default, in front of the system's layer.
    static void install() {
        static sqlite3_vfs vfs{};
        if (realVfs()) return;
        realVfs() = sqlite3_vfs_find(nullptr);
        vfs = *realVfs();
        vfs.pNext = nullptr;
        vfs.zName = "kill-points";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs()->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
            std::memset(f, 0, sizeof(File));
            int rc = realVfs()->xOpen(realVfs(), name, File::real(f), flags, outFlags);
            if (rc != SQLITE_OK || !File::real(f)->pMethods) return rc;
            buildMethods(File::real(f)->pMethods);
            f->pMethods = &methods();
            return rc;
        };
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            point();
            return realVfs()->xDelete(realVfs(), name, syncDir);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return realVfs()->xAccess(realVfs(), name, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return realVfs()->xFullPathname(realVfs(), name, n, out);
        };
        sqlite3_vfs_register(&vfs, 1);
    }
};

}  // namespace test_support
