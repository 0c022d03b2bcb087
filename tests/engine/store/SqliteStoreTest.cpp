// The on-disk store: persistence, surviving a killed process, and bad files.
#include "engine/store/SqliteStore.hpp"

#include "StoreTestFiles.hpp"
#include "StoreTestFolder.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing::randomBytes;
using testing::readBytes;
using testing::runSql;
using testing::withSuffix;
using testing::writeBytes;

// GoogleTest builds a new fixture object for each test, so folder_ and file_ are not shared
// between tests. folder_ must stay declared before file_, because members are initialised in
// declaration order and file_ is built from folder_.path().
class SqliteStoreTest : public ::testing::Test {
protected:
    testing::StoreTestFolder folder_;
    // The fixture only names the "profile" folder. A test that puts a file here before opening the
    // store has to create the parent folder first.
    fs::path file_ = folder_.path() / "profile" / "store.sqlite";
};

TEST_F(SqliteStoreTest, OpenCreatesFoldersAndFile) {
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->file(), file_);
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
    // 0.1 has no exact binary form, so a detour through short decimal text could change the last
    // bits. That is why the check after reopening compares bit patterns.
    const float awkwardFloat = 0.1f;
    {
        auto store = SqliteStore::open(file_);
        store->setInt("Coins", 1234);
        store->setFloat("Best", awkwardFloat);
        store->setFloat("Zero", -0.0f);
        store->setString("Car", "OldHondaCivic_0");
        store->setString("Gone", "soon");
        store->deleteKey("Gone");
    }
    auto store = SqliteStore::open(file_);
    EXPECT_EQ(store->getInt("Coins"), 1234);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("Best")), std::bit_cast<std::uint32_t>(awkwardFloat));
    // -0.0f == 0.0f is true, so an equality check would miss a lost sign. The positive fallback
    // 1.0f makes a missing key fail here as well.
    EXPECT_TRUE(std::signbit(store->getFloat("Zero", 1.0f)));
    EXPECT_EQ(store->getString("Car"), "OldHondaCivic_0");
    EXPECT_FALSE(store->has("Gone"));
    // Types survive too: a stored int doesn't read back as another type.
    EXPECT_EQ(store->getFloat("Coins", -1.0f), -1.0f);
}

TEST_F(SqliteStoreTest, DeleteAllSurvivesReopen) {
    {
        auto store = SqliteStore::open(file_);
        store->setInt("Coins", 1);
        store->setInt("Gems", 2);
        store->deleteAll();
    }
    auto store = SqliteStore::open(file_);
    EXPECT_FALSE(store->has("Coins"));
    EXPECT_FALSE(store->has("Gems"));
}

TEST_F(SqliteStoreTest, AwkwardKeysSurviveReopen) {
    // These keys hold quotes, semicolons and comment dashes, which would end a literal or a
    // statement if a key were pasted into SQL text. Each value carries its key's index, so two
    // keys that got mixed up would show.
    const std::vector<std::string> keys{"x'); DROP TABLE kv;--", "it's", "semi;colon", "\"; DELETE FROM kv; --"};
    {
        auto store = SqliteStore::open(file_);
        for (size_t i = 0; i < keys.size(); ++i) store->setString(keys[i], "value " + std::to_string(i));
    }
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->getString(keys[i]), "value " + std::to_string(i));
}

// The store stays open throughout: SQLite normally deletes the log when the last connection
// closes, and file_size throws on a file that is gone.
TEST_F(SqliteStoreTest, SaveEmptiesTheWriteAheadLogIntoTheFile) {
    auto store = SqliteStore::open(file_);
    store->setString("Car", "Zelk");
    // The log must hold something before save(), or the zero size checked afterwards would prove
    // nothing.
    EXPECT_GT(fs::file_size(withSuffix(file_, "-wal")), 0u);
    store->save();
    EXPECT_EQ(fs::file_size(withSuffix(file_, "-wal")), 0u);
    // The main file alone now holds the value.
    fs::copy_file(file_, folder_.path() / "copy.sqlite");
    // No "-wal" file was copied along, so the value can only come from the main file's own pages.
    auto copy = SqliteStore::open(folder_.path() / "copy.sqlite");
    EXPECT_EQ(copy->getString("Car"), "Zelk");
}

// The child sets values and kills itself with SIGKILL right after the last set
// returns: no destructor, no close, no save. The parent then reads them back.
TEST_F(SqliteStoreTest, ValueSetRightBeforeSigkillSurvives) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = SqliteStore::open(file_);
        // _exit ends the child without running destructors or the test framework's exit handlers,
        // which belong to the parent. Status 3 then appears in the parent's message when it finds
        // that no signal ended the child.
        if (!store->persistent()) _exit(3);
        store->setInt("Coins", 1234);
        store->setString("Temp", "x");
        // Set and then deleted, so the parent can tell that a deletion survives the kill as well
        // as a value does.
        store->deleteKey("Temp");
        store->setFloat("Best", 12.75f);
        store->setString("Car", "OldHondaCivic_0");
        // SIGKILL can't be caught or blocked, so no cleanup runs after it. The _exit below is
        // reached only if raise itself fails.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // The killed process never closed the database, so the values are still in its WAL.
    EXPECT_TRUE(fs::exists(withSuffix(file_, "-wal")));

    LogCapture capture;
    auto store = SqliteStore::open(file_);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 1234);
    EXPECT_FALSE(store->has("Temp"));
    EXPECT_EQ(store->getFloat("Best"), 12.75f);
    EXPECT_EQ(store->getString("Car"), "OldHondaCivic_0");
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

// A damaged file is moved aside with one error line naming both paths; the old
// bytes are kept there and an empty, working store takes its place.
struct BadFileCase {
    const char* name;
    // Gets a path whose parent folder already exists and must leave a file there that isn't empty.
    void (*make)(const fs::path& file);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name. Without it, a
// failure would show the struct's raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

// 3 * 4096 + 17 is 12305 bytes, so the file isn't a whole number of 4096-byte pages either.
void garbageFile(const fs::path& file) { writeBytes(file, randomBytes(3 * 4096 + 17, 1234)); }

void tinyGarbageFile(const fs::path& file) { writeBytes(file, "not a database at all, just some text\n"); }

void garbageAfterHeader(const fs::path& file) {
    // The explicit length 16 keeps the closing zero byte: 15 characters of text plus the NUL.
    // Without it the string would stop at the NUL and the header mark would be one byte short.
    writeBytes(file, std::string("SQLite format 3\0", 16) + randomBytes(8192, 99));
}

void damagedPages(const fs::path& file) {
    {
        // The inner scope closes the store before the file is measured and overwritten. The 300
        // values of 200 bytes come to 60000 bytes, which fills many pages beyond the first.
        auto store = SqliteStore::open(file);
        for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Keep the first page (the header and schema) and scribble over the tables' pages.
    auto size = fs::file_size(file);
    // Writing size - 4096 bytes from offset 4096 ends exactly at the old end, so the file keeps
    // its length and only its content is damaged.
    writeBytes(file, randomBytes(size - 4096, 7), 4096);
}

// This is a sound SQLite database with a kv table, so neither the header nor the pages give it
// away, only the columns.
void wrongTableLayout(const fs::path& file) { runSql(file, "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2);"); }

class SqliteStoreBadFile : public SqliteStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SqliteStoreBadFile, IsMovedAsideAndAnEmptyStoreStarts) {
    fs::create_directories(file_.parent_path());
    GetParam().make(file_);
    // Read before the store opens, since opening moves the file away and puts a new one at the
    // same path.
    const std::string oldBytes = readBytes(file_);
    // An empty file would let the byte comparison below pass without showing that anything was
    // kept.
    ASSERT_FALSE(oldBytes.empty());

    LogCapture capture;
    auto store = SqliteStore::open(file_);
    const fs::path moved = withSuffix(file_, ".corrupt-1");

    // This has to be an ASSERT: the next line takes the front of the captured lines, which needs
    // at least one.
    ASSERT_EQ(capture.count(LogLevel::Error), 1);
    testing::expectMovedAsideLine(capture.lines().front().text, file_, moved);
    // Comparing inside EXPECT_TRUE keeps thousands of random bytes out of the failure message,
    // which EXPECT_EQ would print.
    EXPECT_TRUE(readBytes(moved) == oldBytes) << "the moved file lost its old bytes";

    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->has("Coins"));
    // This matters for damagedPages, the one case that stored real keys: none of them may leak
    // into the new store.
    EXPECT_FALSE(store->has("key0"));
    store->setInt("Coins", 5);
    EXPECT_EQ(store->getInt("Coins"), 5);
    // Closes the store before the second open, so the value read back comes from disk. The
    // replacement must then open without an error, or it would itself be treated as damaged.
    store.reset();

    capture.clear();
    auto reopened = SqliteStore::open(file_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_EQ(reopened->getInt("Coins"), 5);
}

// The lambda turns each case's name into the test's suffix, as in
// IsMovedAsideAndAnEmptyStoreStarts/RandomBytes. Names must therefore be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreBadFile,
                         ::testing::Values(BadFileCase{"RandomBytes", garbageFile},
                                           BadFileCase{"ShortText", tinyGarbageFile},
                                           BadFileCase{"GarbageAfterHeader", garbageAfterHeader},
                                           BadFileCase{"DamagedPages", damagedPages},
                                           BadFileCase{"WrongTableLayout", wrongTableLayout}),
                         [](const auto& row) { return std::string(row.param.name); });

// A number counts as taken when the copy or one of its companions exists. Here 1 is taken by a
// copy and 2 by a lone "-wal" file, so the damaged file goes to 3.
TEST_F(SqliteStoreTest, EarlierCorruptCopiesAreNotOverwritten) {
    fs::create_directories(file_.parent_path());
    const fs::path first = withSuffix(file_, ".corrupt-1");
    const fs::path secondWal = withSuffix(file_, ".corrupt-2-wal");
    writeBytes(first, "first copy");
    writeBytes(secondWal, "a stray companion");
    garbageFile(file_);
    const std::string oldBytes = readBytes(file_);

    LogCapture capture;
    auto store = SqliteStore::open(file_);
    const fs::path third = withSuffix(file_, ".corrupt-3");
    EXPECT_TRUE(capture.contains(LogLevel::Error, third.string()));
    EXPECT_EQ(readBytes(first), "first copy");
    EXPECT_EQ(readBytes(secondWal), "a stray companion");
    // A database placed at this name would have the stray file beside it as its write-ahead log,
    // so the number has to be skipped.
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".corrupt-2")));
    EXPECT_TRUE(readBytes(third) == oldBytes) << "the moved file lost its old bytes";
    EXPECT_TRUE(store->persistent());
}

TEST_F(SqliteStoreTest, CompanionFilesMoveWithTheCorruptFile) {
    fs::create_directories(file_.parent_path());
    garbageFile(file_);
    const std::string wal = randomBytes(5000, 5);
    const std::string shm = randomBytes(32768, 6);
    // Left where they are, these two would sit beside the new store's file under the names SQLite
    // uses for its log and shared memory.
    writeBytes(withSuffix(file_, "-wal"), wal);
    writeBytes(withSuffix(file_, "-shm"), shm);

    LogCapture capture;
    auto store = SqliteStore::open(file_);
    const fs::path moved = withSuffix(file_, ".corrupt-1");
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_TRUE(readBytes(withSuffix(moved, "-wal")) == wal) << "the WAL was not moved as it was";
    EXPECT_TRUE(readBytes(withSuffix(moved, "-shm")) == shm) << "the shared-memory file was not moved as it was";
    store->setString("Car", "Zelk");
    EXPECT_EQ(store->getString("Car"), "Zelk");
}

// A store of ours that gained a table of its own is still ours (another
// application's database, without our identity, goes aside: SqliteStoreLayoutTest).
TEST_F(SqliteStoreTest, DatabaseWithOtherTablesIsKept) {
    // Opening once gives the file the store's own identity, and reset() closes it before runSql
    // changes it from outside.
    SqliteStore::open(file_).reset();
    runSql(file_, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('hello');");
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".corrupt-1")));
    store->setInt("Coins", 3);
    EXPECT_EQ(store->getInt("Coins"), 3);
}

// When nothing can be written where the file should go, the game plays on
// with a store in memory, and says so once.
struct UnusablePathCase {
    const char* name;
    // Unlike BadFileCase's make, this gets the test folder, sets up the obstacle and returns the
    // path to open.
    fs::path (*make)(const fs::path& folder);
};

void PrintTo(const UnusablePathCase& c, std::ostream* out) { *out << c.name; }

// "blocker" is a regular file, so no folder can be created beneath it. This holds for root too,
// which permission bits would not stop.
fs::path folderBehindAFile(const fs::path& folder) {
    writeBytes(folder / "blocker", "a file where a folder should be");
    return folder / "blocker" / "profile" / "store.sqlite";
}

// The last path component itself becomes a folder, so the parent is fine but SQLite can't open the
// path as a database file.
fs::path fileIsAFolder(const fs::path& folder) {
    fs::create_directories(folder / "store.sqlite");
    return folder / "store.sqlite";
}

class SqliteStoreUnusablePath : public SqliteStoreTest, public ::testing::WithParamInterface<UnusablePathCase> {};

TEST_P(SqliteStoreUnusablePath, FallsBackToMemory) {
    // The path comes from the case, so the fixture's file_ goes unused here.
    const fs::path file = GetParam().make(folder_.path());
    LogCapture capture;
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, file.string()));

    // Dropping the opening error lets the count at the end cover the session alone: setting,
    // reading, deleting and even save() must add no further error.
    capture.clear();
    store->setInt("Coins", 7);
    store->setFloat("Best", 1.25f);
    store->setString("Car", "Zelk");
    EXPECT_EQ(store->getInt("Coins"), 7);
    EXPECT_EQ(store->getFloat("Best"), 1.25f);
    EXPECT_EQ(store->getString("Car"), "Zelk");
    store->deleteKey("Coins");
    EXPECT_FALSE(store->has("Coins"));
    store->save();
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    // Nothing was moved or replaced.
    EXPECT_FALSE(fs::exists(withSuffix(file, ".corrupt-1")));
}

INSTANTIATE_TEST_SUITE_P(Paths, SqliteStoreUnusablePath,
                         ::testing::Values(UnusablePathCase{"FolderBehindAFile", folderBehindAFile},
                                           UnusablePathCase{"FileIsAFolder", fileIsAFolder}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace engine
