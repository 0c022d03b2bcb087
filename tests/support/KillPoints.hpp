#pragma once
// Kills the process at a chosen point among its store writes, for kill tests run in a forked
// child. A point is every write, sync and truncation SQLite makes to a store file, its log or
// its index (through a file layer installed in front of the system's), plus any point a test
// marks itself (after a call returns). The child arms point n; the parent runs n = 1, 2, ...
// until a child ends without being killed, so every point is hit once.
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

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
    // How a child armed at one point ended.
    struct Ending {
        bool killed = false;    // at the armed point
        bool finished = false;  // ran to the end, exit code 0
        std::string what;       // anything else, for the failure message
    };

    // Forks a child that arms point `n` (0: none) and runs `body` (its exit code);
    // `whileRunning(child)` runs in the parent meanwhile (reading what the child reports, or
    // killing it at a moment of its own).
    template <typename Body, typename Parent>
    static Ending runArmed(long n, Body body, Parent whileRunning) {
        pid_t child = fork();
        if (child == -1) return {false, false, "fork failed"};
        if (child == 0) {
            arm(n);
            _exit(body());
        }
        whileRunning(child);
        int status = 0;
        if (waitpid(child, &status, 0) != child) return {false, false, "lost the child"};
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return {true, false, {}};
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {false, true, {}};
        return {false, false, "the child ended with status " + std::to_string(status)};
    }
    template <typename Body>
    static Ending runArmed(long n, Body body) {
        return runArmed(n, body, [](pid_t) {});
    }

    // A run over every point: children armed at points 1, 2, ... until one ends unkilled.
    struct Campaign {
        long kills = 0;         // children killed at their point
        bool finished = false;  // the last child ran to its end
        std::string what;       // why the run stopped early
    };

    // Before each child `prepare()` resets the files; after it `check(point, finished)` judges
    // what the child left and answers whether to go on. At most `most` points.
    template <typename Prepare, typename Body, typename Check>
    static Campaign everyPoint(long most, Prepare prepare, Body body, Check check) {
        Campaign run;
        for (long n = 1; n <= most; ++n) {
            prepare();
            const Ending ending = runArmed(n, body);
            if (!ending.killed && !ending.finished) {
                run.what = "write " + std::to_string(n) + ": " + ending.what;
                return run;
            }
            if (!check(n, ending.finished)) {
                run.what = "write " + std::to_string(n) + ": what the child left is wrong";
                return run;
            }
            if (ending.finished) {
                run.finished = true;
                return run;
            }
            ++run.kills;
        }
        run.what = "a child still got killed after " + std::to_string(most) + " writes";
        return run;
    }

    // The syncs SQLite asked of the disk since the layer was installed.
    static long& syncs() {
        static long count = 0;
        return count;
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
        static sqlite3_file* real(sqlite3_file* f) {
            return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1);
        }
    };
    // The methods of the real file behind `f`: files of one process may use different ones.
    static const sqlite3_io_methods* R(sqlite3_file* f) { return File::real(f)->pMethods; }

    static sqlite3_vfs*& realVfs() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static sqlite3_io_methods& methods() {
        static sqlite3_io_methods m{};
        return m;
    }

    static void buildMethods() {
        sqlite3_io_methods& m = methods();
        if (m.xClose) return;
        m.iVersion = 3;
        m.xClose = [](sqlite3_file* f) { return R(f)->xClose(File::real(f)); };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return R(f)->xRead(File::real(f), p, n, at);
        };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            point();
            return R(f)->xWrite(File::real(f), p, n, at);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            point();
            return R(f)->xTruncate(File::real(f), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            ++syncs();
            point();
            return R(f)->xSync(File::real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->xFileSize(File::real(f), size); };
        m.xLock = [](sqlite3_file* f, int l) { return R(f)->xLock(File::real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return R(f)->xUnlock(File::real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return R(f)->xCheckReservedLock(File::real(f), out); };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return R(f)->xFileControl(File::real(f), op, arg); };
        m.xSectorSize = [](sqlite3_file* f) { return R(f)->xSectorSize(File::real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return R(f)->xDeviceCharacteristics(File::real(f)); };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            if (R(f)->iVersion < 2) return SQLITE_IOERR_SHMMAP;
            return R(f)->xShmMap(File::real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return R(f)->iVersion < 2 ? SQLITE_IOERR_SHMLOCK : R(f)->xShmLock(File::real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) {
            if (R(f)->iVersion >= 2) R(f)->xShmBarrier(File::real(f));
        };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return R(f)->iVersion < 2 ? SQLITE_OK : R(f)->xShmUnmap(File::real(f), deleteFlag);
        };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            if (R(f)->iVersion < 3) {
                *out = nullptr;
                return SQLITE_OK;
            }
            return R(f)->xFetch(File::real(f), at, n, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return R(f)->iVersion < 3 ? SQLITE_OK : R(f)->xUnfetch(File::real(f), at, p);
        };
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
            buildMethods();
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
