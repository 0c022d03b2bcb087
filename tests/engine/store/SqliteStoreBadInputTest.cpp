// The on-disk store against files it didn't write: other layouts and other
// applications' databases, stray write-ahead logs, special files, a file it may
// only read, and a disk that fills up. None of them hides or loses the player's data.
#include "engine/store/SqliteStore.hpp"

#include "ChildProcess.hpp"
#include "StoreTestFiles.hpp"
#include "StoreTestFolder.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::runSql;
using testing::runUnprivileged;
using testing::withSuffix;

// Every test works on the path in file_, inside a folder of its own. file_ is built from folder_,
// so their order of declaration matters. The "profile" folder does not exist at first: tests that
// put a file there without going through the store must create it.
class SqliteStoreBadInput : public ::testing::Test {
protected:
    // A store of ours holding the player's coins, closed cleanly.
    void savePlayerData() {
        // The store is closed when this local goes out of scope, so callers can place files beside
        // it, change permissions or open it again.
        auto store = SqliteStore::open(file_);
        store->setInt("Coins", 1234);
        store->setString("Car", "OldHondaCivic_0");
    }
    void expectPlayerData(const KeyValueStore& store) {
        EXPECT_EQ(store.getInt("Coins"), 1234);
        EXPECT_EQ(store.getString("Car"), "OldHondaCivic_0");
    }

    testing::StoreTestFolder folder_;
    fs::path file_ = folder_.path() / "profile" / "store.sqlite";
};

// Files with the wrong layout or another owner: moved aside whole, one error
// line naming the file and what is wrong, and an empty store of ours starts.
struct ForeignFileCase {
    // Also used as the test's name suffix, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* sql;
    const char* reason;  // a fragment of the error line
};

// GoogleTest finds this overload by argument-dependent lookup and prints the short name instead of
// the raw bytes of the struct.
void PrintTo(const ForeignFileCase& c, std::ostream* out) { *out << c.name; }

class SqliteStoreForeignFile : public SqliteStoreBadInput, public ::testing::WithParamInterface<ForeignFileCase> {};

TEST_P(SqliteStoreForeignFile, IsMovedAsideAndAStoreOfOursStarts) {
    fs::create_directories(file_.parent_path());
    runSql(file_, GetParam().sql);
    // The bytes are read before the store opens the path, because opening is what moves the file.
    const std::string oldBytes = readBytes(file_);

    // The capture must exist before the open, which is when the error line is written.
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    const fs::path moved = withSuffix(file_, ".corrupt-1");
    // An ASSERT is needed here, since front() below is undefined on an empty list.
    ASSERT_EQ(capture.count(LogLevel::Error), 1);
    testing::expectMovedAsideLine(capture.lines().front().text, file_, moved, GetParam().reason);
    // Comparing inside EXPECT_TRUE keeps two binary files out of the output when the check fails.
    EXPECT_TRUE(readBytes(moved) == oldBytes) << "the moved file lost its old bytes";

    EXPECT_TRUE(store->persistent());
    // The "NoPrimaryKey" file holds a key "a"; none of the old content may be carried into the new
    // store.
    EXPECT_FALSE(store->has("a"));
    store->setInt("Coins", 5);
    // The store is closed first so that the second open reads the value from disk. That open must
    // log nothing, which shows that the new file is recognised as ours.
    store.reset();
    capture.clear();
    auto reopened = SqliteStore::open(file_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_EQ(reopened->getInt("Coins"), 5);
}

// The accepted layout is a plain table kv with a TEXT primary key, a NOT NULL kind and an untyped
// value. The rows break it in different ways, except "AnotherApplicationsId", where the layout is
// right and only the application id gives the file away.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteStoreForeignFile,
    ::testing::Values(
        ForeignFileCase{"NoPrimaryKey",
                        "CREATE TABLE kv (key TEXT, kind INTEGER, value); INSERT INTO kv VALUES ('a', 1, 2);",
                        "no primary key"},
        ForeignFileCase{"ViewNamedKv",
                        "CREATE TABLE t (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                        "CREATE VIEW kv AS SELECT * FROM t;",
                        "view"},
        ForeignFileCase{"WrongColumnType",
                        "CREATE TABLE kv (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);", "type"},
        ForeignFileCase{"NullableKind", "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER, value);",
                        "NOT NULL"},
        ForeignFileCase{"CompositeKey",
                        "CREATE TABLE kv (key TEXT NOT NULL, kind INTEGER NOT NULL, value, PRIMARY KEY (key, kind));",
                        "primary key"},
        ForeignFileCase{"WithoutRowid",
                        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;",
                        "plain table"},
        ForeignFileCase{"TriggerOnKv",
                        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                        "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END;",
                        "triggers"},
        ForeignFileCase{"AnotherApplicationsId",
                        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                        "PRAGMA application_id = 1234;",
                        "another application"},
        ForeignFileCase{"AnotherDatabase", "CREATE TABLE notes (text); INSERT INTO notes VALUES ('hello');",
                        "no kv table"}),
    [](const auto& row) { return std::string(row.param.name); });

// A store written before files carried the game's identity is adopted as it is.
TEST_F(SqliteStoreBadInput, UnstampedStoreOfOurLayoutIsKept) {
    fs::create_directories(file_.parent_path());
    // Kind 1 is the row that getInt reads back and kind 3 the one that getString reads back.
    runSql(file_,
           "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
           "INSERT INTO kv VALUES ('Coins', 1, 1234), ('Car', 3, 'OldHondaCivic_0');");
    LogCapture capture;
    {
        // This open has its own scope, so the store is closed before the second one. The second
        // open checks that whatever the first wrote to the file is accepted too, and the shared
        // capture covers both.
        auto store = SqliteStore::open(file_);
        EXPECT_EQ(capture.count(LogLevel::Error), 0);
        expectPlayerData(*store);
    }
    auto store = SqliteStore::open(file_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    expectPlayerData(*store);
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".corrupt-1")));
}

// Leaves a WAL with committed frames beside `file` by closing without a checkpoint.
void leaveWal(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT in a helper leaves only the helper; the calling test carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing the last connection normally copies the log into the database and deletes it. This
    // option turns that off, so the committed frames stay in the "-wal" file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(withSuffix(file, "-wal")), 0u);
}

// The writes of a store that is killed before it closes stay in its WAL.
void leaveStoreWal(const fs::path& file) {
    // A child process is needed because the store has to die without closing.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = SqliteStore::open(file);
        // The last of the 50 sets leaves Coins at 49, the number the replay tests look for.
        for (int i = 0; i < 50; ++i) store->setInt("Coins", i);
        store->setString("Car", "Someone else's car");
        // SIGKILL runs no destructors, so the store never closes and its log is left behind. If
        // the signal were not delivered, the exit below would make the WIFSIGNALED check fail.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

struct StrayWalCase {
    const char* name;
    // Builds a database at otherFile and leaves its log beside it; the tests then copy only the
    // log.
    void (*make)(const fs::path& otherFile);
};

void PrintTo(const StrayWalCase& c, std::ostream* out) { *out << c.name; }

void anotherApplicationsWal(const fs::path& other) {
    leaveWal(other, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('hello'), ('world');");
}

// The table matches our layout, so the log can't be told apart by its schema. A replay would show
// as Coins 0 instead of 1234.
void anotherApplicationsKvWal(const fs::path& other) {
    leaveWal(other,
             "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
             "INSERT INTO kv VALUES ('Coins', 1, 0);");
}

void anotherStoresWal(const fs::path& other) { leaveStoreWal(other); }

class SqliteStoreStrayWal : public SqliteStoreBadInput, public ::testing::WithParamInterface<StrayWalCase> {};

TEST_P(SqliteStoreStrayWal, IsMovedAsideUnreplayed) {
    savePlayerData();
    const fs::path other = folder_.path() / "other" / "other.sqlite";
    fs::create_directories(other.parent_path());
    GetParam().make(other);
    const fs::path wal = withSuffix(file_, "-wal");
    // Only the log is copied, so our store now has a neighbour with the right name but frames
    // written for another database.
    fs::copy_file(withSuffix(other, "-wal"), wal);
    const std::string walBytes = readBytes(wal);

    LogCapture capture;
    auto store = SqliteStore::open(file_);
    ASSERT_EQ(capture.count(LogLevel::Error), 1);
    const fs::path moved = withSuffix(wal, ".stray-1");
    // The line must also name the store file, so the reader learns which store the log was lying
    // beside.
    testing::expectMovedAsideLine(capture.lines().front().text, wal, moved, file_.string());
    EXPECT_TRUE(readBytes(moved) == walBytes) << "the stray log was not kept as it was";
    EXPECT_TRUE(store->persistent());
    expectPlayerData(*store);
    // Only the log is moved; the store file was sound and must stay in place.
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".corrupt-1")));
}

INSTANTIATE_TEST_SUITE_P(Logs, SqliteStoreStrayWal,
                         ::testing::Values(StrayWalCase{"AnotherApplication", anotherApplicationsWal},
                                           StrayWalCase{"AnotherApplicationWithAKvTable", anotherApplicationsKvWal},
                                           StrayWalCase{"AnotherStore", anotherStoresWal}),
                         [](const auto& row) { return std::string(row.param.name); });

// A store written before files were stamped, still in rollback-journal format, never had a
// log of its own: a log beside it is another's, even one that would replay into a sound store.
class SqliteStoreUnstampedStrayWal : public SqliteStoreBadInput, public ::testing::WithParamInterface<StrayWalCase> {};

// This log holds a complete store of our layout with other values. If it were replayed, the coins
// would read 7, and nothing in the layout would look wrong.
void anotherUnstampedStoresWal(const fs::path& other) {
    leaveWal(other,
             "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
             "INSERT INTO kv VALUES ('Coins', 1, 7), ('Car', 3, 'Someone else''s car');");
}

TEST_P(SqliteStoreUnstampedStrayWal, IsMovedAsideUnreplayed) {
    fs::create_directories(file_.parent_path());
    runSql(file_,
           "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
           "INSERT INTO kv VALUES ('Coins', 1, 1234), ('Car', 3, 'OldHondaCivic_0');");
    // Bytes 18 and 19 of an SQLite header are the write and read versions: 1 means rollback
    // journal, 2 means WAL. With 2 here, the test would no longer cover a store that can't own a
    // log.
    ASSERT_EQ(readBytes(file_).substr(18, 2), std::string("\x01\x01", 2)) << "not a rollback-journal file";
    const fs::path other = folder_.path() / "other" / "other.sqlite";
    fs::create_directories(other.parent_path());
    GetParam().make(other);
    const fs::path wal = withSuffix(file_, "-wal");
    fs::copy_file(withSuffix(other, "-wal"), wal);

    LogCapture capture;
    auto store = SqliteStore::open(file_);
    ASSERT_EQ(capture.count(LogLevel::Error), 1);
    testing::expectMovedAsideLine(capture.lines().front().text, wal, withSuffix(wal, ".stray-1"), "rollback journal");
    expectPlayerData(*store);
    // Closing and opening again shows that the player's values are in the file itself and that the
    // moved log does not come back into play.
    store.reset();
    expectPlayerData(*SqliteStore::open(file_));
}

INSTANTIATE_TEST_SUITE_P(Logs, SqliteStoreUnstampedStrayWal,
                         ::testing::Values(StrayWalCase{"AnotherUnstampedStore", anotherUnstampedStoresWal},
                                           StrayWalCase{"AnotherStore", anotherStoresWal}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SqliteStoreBadInput, OwnWalOfAKilledSessionIsReplayed) {
    savePlayerData();
    // The killed session wrote to this same file, so the log is its own. Its later values must
    // win: 49 replaces 1234, and the car changes as well.
    leaveStoreWal(file_);
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_EQ(store->getInt("Coins"), 49);
    EXPECT_EQ(store->getString("Car"), "Someone else's car");
}

TEST_F(SqliteStoreBadInput, WalOfANewStoreKilledBeforeItsFirstCheckpointIsReplayed) {
    // No store is saved first, so the killed session also created the file. Its data may still be
    // only in the log, which must not be taken for a stray one.
    leaveStoreWal(file_);
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_EQ(store->getInt("Coins"), 49);
}

TEST_F(SqliteStoreBadInput, GarbageWalIsHarmless) {
    savePlayerData();
    // Random bytes do not form a valid log header, so there are no frames to replay. The test
    // leaves open whether anything is logged and checks only that the data reads and new writes
    // work.
    testing::writeBytes(withSuffix(file_, "-wal"), testing::randomBytes(9000, 3));
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    EXPECT_TRUE(store->persistent());
    expectPlayerData(*store);
    store->setInt("Gems", 2);
    EXPECT_EQ(store->getInt("Gems"), 2);
}

// A FIFO where the store is expected would block an open forever: refused
// before it is opened, and the game plays on in memory.
TEST_F(SqliteStoreBadInput, FifoInPlaceOfTheFileIsRefused) {
    fs::create_directories(file_.parent_path());
    // mkfifo does not create folders, hence the call above it.
    ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, file_.string()));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "FIFO"));
    EXPECT_TRUE(fs::is_fifo(file_)) << "the FIFO is not ours to remove";
    // The store returned is not persistent but must still take writes and read them back.
    store->setInt("Coins", 3);
    EXPECT_EQ(store->getInt("Coins"), 3);
}

// The parameter is the suffix of the companion file that SQLite keeps beside a database in WAL
// mode.
class SqliteStoreSpecialCompanion : public SqliteStoreBadInput, public ::testing::WithParamInterface<const char*> {};

TEST_P(SqliteStoreSpecialCompanion, IsMovedAsideAndTheStoreOpens) {
    savePlayerData();
    const fs::path companion = withSuffix(file_, GetParam());
    ASSERT_EQ(mkfifo(companion.c_str(), 0600), 0);
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    // The checks look for the path and the word FIFO without counting lines, so further error
    // lines are allowed.
    EXPECT_TRUE(capture.contains(LogLevel::Error, companion.string()));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "FIFO"));
    // The moved entry must still be a FIFO: it was renamed, not read or replaced by a copy.
    EXPECT_TRUE(fs::is_fifo(withSuffix(companion, ".stray-1")));
    EXPECT_TRUE(store->persistent());
    expectPlayerData(*store);
    store->setInt("Gems", 2);
    EXPECT_EQ(store->getInt("Gems"), 2);
}

// The + 1 skips the leading hyphen, which a test name may not contain: "-wal" becomes "wal".
INSTANTIATE_TEST_SUITE_P(Companions, SqliteStoreSpecialCompanion, ::testing::Values("-wal", "-shm"),
                         [](const auto& row) { return std::string(row.param + 1); });

// 0 when the player's data reads back and writes fail with one error line.
int readOnlyStoreShowsItsData(const fs::path& file) {
    // This runs in a forked child, where a failed EXPECT would not reach the parent. Each check
    // therefore has its own return code, 10 to 15, which becomes the child's exit code.
    LogCapture capture;
    auto store = SqliteStore::open(file);
    if (!store->persistent()) return 10;
    if (!store->readOnly()) return 11;
    if (store->getInt("Coins") != 1234 || store->getString("Car") != "OldHondaCivic_0") return 12;
    // The one error line comes from opening and names the file.
    if (capture.count(LogLevel::Error) != 1 || !capture.contains(LogLevel::Error, file.string())) return 13;
    // Twenty sets, a deleteAll and a save all fail, yet the count must stay at 1: the open has
    // already reported the problem, and 22 calls are too few for a summary.
    for (int i = 0; i < 20; ++i) store->setInt("Coins", i);
    store->deleteAll();
    store->save();
    if (capture.count(LogLevel::Error) != 1) return 14;
    if (store->getInt("Coins") != 1234) return 15;
    return 0;
}

struct ReadOnlyCase {
    const char* name;
    bool withLeftoverWal;  // a killed session's log is still beside the file
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class SqliteStoreReadOnly : public SqliteStoreBadInput, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(SqliteStoreReadOnly, FileAndFolderReadOnlyStillShowTheData) {
    savePlayerData();
    if (GetParam().withLeftoverWal) {
        // The last values live only in the log, so reading it is what shows them.
        pid_t child = fork();
        // The child must be reaped before the permissions change, so the log and its index are
        // final by then.
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = SqliteStore::open(file_);
            store->setInt("Coins", 1234);
            raise(SIGKILL);
        }
        waitpid(child, nullptr, 0);
        // fs::permissions throws when the file is missing, so these two calls also require the
        // killed session to have left both companions.
        fs::permissions(withSuffix(file_, "-wal"), fs::perms(0444));
        fs::permissions(withSuffix(file_, "-shm"), fs::perms(0444));
    }
    fs::permissions(file_, fs::perms(0444));
    // Without write permission on the folder, no companion file can be created and nothing can be
    // moved aside. This comes last, after the files inside have their own modes.
    fs::permissions(file_.parent_path(), fs::perms(0555));
    // Root ignores permission bits, so the check runs in a child that gives up root first. An exit
    // code of 90 would mean that this step failed.
    const int result = runUnprivileged([this] { return readOnlyStoreShowsItsData(file_); });
    // Write permission returns before the checks, so the folder can be cleaned up even when they
    // fail.
    fs::permissions(file_.parent_path(), fs::perms(0755));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".corrupt-1")));
    auto store = SqliteStore::open(file_);
    expectPlayerData(*store);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreReadOnly,
                         ::testing::Values(ReadOnlyCase{"Closed", false}, ReadOnlyCase{"WithLeftoverWal", true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SqliteStoreBadInput, ReadOnlyFileInAWritableFolderShowsItsData) {
    savePlayerData();
    fs::permissions(file_, fs::perms(0444));
    // The child may run as another user, so the folder has to be writable for everyone. Here
    // companions can be created and only the store file itself refuses writes.
    fs::permissions(file_.parent_path(), fs::perms(0777));
    EXPECT_EQ(runUnprivileged([this] { return readOnlyStoreShowsItsData(file_); }), 0);
    auto store = SqliteStore::open(file_);
    expectPlayerData(*store);
}

// A full disk (here a file-size limit, which SQLite sees as a write error) fails every write: one error line,
// then a count every hundred, and everything written before is kept.
TEST_F(SqliteStoreBadInput, FullDiskIsReportedOnceThenCounted) {
    savePlayerData();
    // The limit holds for a whole process, and a lowered hard limit can't be raised again without
    // privilege, so it is set in a child.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        LogCapture capture;
        auto store = SqliteStore::open(file_);
        // By default SIGXFSZ ends the process; once it is ignored, a write past the limit returns
        // an error that the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 256 KiB is 262144 bytes, while the 400 values below need 1638400, so most of the sets
        // must fail. The limit comes after the open, which therefore succeeds.
        rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(20);
        for (int i = 0; i < 400; ++i) store->setString("Big" + std::to_string(i), std::string(4096, 'x'));
        store->save();
        // With 60 sets stored, 340 fail: one line for the first, then summaries at failures 101,
        // 201 and 301, which makes 4. The accepted range of 2 to 5 allows for a different number
        // of sets that fit.
        const int errors = capture.count(LogLevel::Error);
        if (!capture.contains(LogLevel::Error, "could not set a value")) _exit(21);
        // Some 60 sets fit; the rest fail: one line, then one per hundred.
        if (errors < 2 || errors > 5) _exit(22);
        if (store->getInt("Coins") != 1234) _exit(23);
        // _exit skips destructors, so the child neither closes the store nor removes the folder
        // that the parent still needs.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The parent has no limit, so it can open what the child left behind. The open must be silent,
    // and both the old data and the first value written before the limit was reached must be
    // there.
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_TRUE(store->persistent());
    expectPlayerData(*store);
    EXPECT_EQ(store->getString("Big0"), std::string(4096, 'x'));
}

}  // namespace
}  // namespace engine
