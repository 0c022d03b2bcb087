// A batch on disk is one transaction: a store that can't take it keeps none of it, and a
// process killed at any write of it leaves all of it or none.
#include "engine/store/SqliteStore.hpp"

#include "ChildProcess.hpp"
#include "StoreTestFiles.hpp"
#include "StoreTestFolder.hpp"
#include "engine/base/Log.hpp"
#include "support/KillPoints.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::KillPoints;

class SqliteStoreBatch : public ::testing::Test {
protected:
    void savePlayerData() {
        auto store = SqliteStore::open(file_);
        store->setInt("Money", 1234);
        store->setInt("Van", 0);
    }
    // Coins and the car they pay for, in one batch.
    static StoreBatch buyVan() { return StoreBatch{}.setInt("Money", 34).setInt("Van", 1).setString("Note", "bought"); }

    testing::StoreTestFolder folder_;
    fs::path file_ = folder_.path() / "profile" / "store.sqlite";
};

TEST_F(SqliteStoreBatch, IsOnDiskForTheNextOpen) {
    savePlayerData();
    {
        auto store = SqliteStore::open(file_);
        ASSERT_TRUE(store->commit(buyVan().durable()));
    }
    auto store = SqliteStore::open(file_);
    EXPECT_EQ(store->getInt("Money"), 34);
    EXPECT_EQ(store->getInt("Van"), 1);
    EXPECT_EQ(store->getString("Note"), "bought");
}

// A durable batch syncs the log as it commits; a plain one leaves the syncing to save().
TEST_F(SqliteStoreBatch, ADurableBatchSyncsTheLogAsItCommits) {
    savePlayerData();
    const int result = testing::runInChild([this] {
        KillPoints::arm(0);
        auto store = SqliteStore::open(file_);
        store->setInt("Money", 1);  // the first write to a new log syncs its header
        const long start = KillPoints::syncs();
        if (!store->commit(buyVan())) return 10;
        const long plain = KillPoints::syncs() - start;
        // Other values than the plain batch's: a batch that changes nothing writes nothing.
        if (!store->commit(StoreBatch{}.setInt("Money", 0).setInt("Van", 2).durable())) return 11;
        const long durable = KillPoints::syncs() - start - plain;
        return plain == 0 && durable > 0 ? 0 : 12;
    });
    EXPECT_EQ(result, 0);
}

// 0 when a read-only store refuses the batch, keeps its values and says so once.
int readOnlyStoreRefusesBatches(const fs::path& file) {
    LogCapture capture;
    auto store = SqliteStore::open(file);
    if (!store->readOnly()) return 10;
    StoreBatch batch = StoreBatch{}.setInt("Money", 34).setInt("Van", 1);
    if (store->commit(batch)) return 11;
    if (store->commit(batch.durable())) return 12;
    if (store->getInt("Money") != 1234 || store->getInt("Van") != 0) return 13;
    if (capture.count(LogLevel::Error) != 1) return 14;
    return 0;
}

TEST_F(SqliteStoreBatch, AReadOnlyStoreRefusesItWhole) {
    savePlayerData();
    fs::permissions(file_, fs::perms(0444));
    EXPECT_EQ(testing::runUnprivileged([this] { return readOnlyStoreRefusesBatches(file_); }), 0);
}

// A store that fell back to memory keeps a plain batch for the session but can't put a
// durable one on disk: that one is refused with an error line.
TEST_F(SqliteStoreBatch, AStoreInMemoryRefusesADurableBatch) {
    fs::create_directories(file_.parent_path());
    ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
    auto store = SqliteStore::open(file_);
    ASSERT_FALSE(store->persistent());
    LogCapture capture;
    EXPECT_FALSE(store->commit(buyVan().durable()));
    EXPECT_FALSE(store->has("Van"));
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "only lives in memory"));
    EXPECT_TRUE(store->commit(buyVan()));
    EXPECT_EQ(store->getInt("Van"), 1);
}

// A file-size limit reached halfway through a batch: none of it is kept, the store works on.
TEST_F(SqliteStoreBatch, AFullDiskHalfwayKeepsNoneOfIt) {
    savePlayerData();
    const int result = testing::runInChild([this] {
        LogCapture capture;
        auto store = SqliteStore::open(file_);
        if (!testing::limitFileSize(128 * 1024)) return 20;
        StoreBatch batch;
        batch.setInt("Money", 34).setInt("Van", 1);
        for (int i = 0; i < 100; ++i) batch.setString("Big" + std::to_string(i), std::string(4096, 'x'));
        if (store->commit(batch)) return 21;
        if (!capture.contains(LogLevel::Error, "could not write a batch")) return 22;
        if (store->getInt("Money") != 1234 || store->getInt("Van") != 0 || store->has("Big0")) return 23;
        if (!store->commit(StoreBatch{}.setInt("Money", 1000).durable())) return 24;
        return 0;
    });
    EXPECT_EQ(result, 0);
    LogCapture capture;
    auto store = SqliteStore::open(file_);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_EQ(store->getInt("Money"), 1000);
    EXPECT_EQ(store->getInt("Van"), 0);
    EXPECT_FALSE(store->has("Big99"));
}

// The child commits numbered batches of three keys, some durable, with a checkpoint between,
// and reports each one once commit returned; it is killed at the `killAt`th write.
int commitBatches(const fs::path& file, int out) {
    auto store = SqliteStore::open(file);
    for (int n = store->getInt("A") + 1, last = n + 3; n < last; ++n) {
        StoreBatch batch;
        batch.setInt("A", n).setString("S", std::string(static_cast<size_t>(3000 + n), 's')).setInt("B", n);
        if (n % 2 == 0) batch.durable();
        if (!store->commit(batch)) return 3;
        if (::write(out, &n, sizeof n) != sizeof n) return 4;
        if (n % 3 == 0) store->save();
    }
    return 0;
}

TEST(SqliteStoreBatchKill, AKillAtEachWriteKeepsEveryBatchWholeOrNotAtAll) {
    testing::StoreTestFolder folder;
    const fs::path file = folder.path() / "store.sqlite";
    int lastReported = 0;
    bool finished = false;
    long point = 1;
    for (; !finished && point < 400; ++point) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const auto ending = KillPoints::runArmed(
            point,
            [&] {
                ::close(pipeFds[0]);
                return commitBatches(file, pipeFds[1]);
            },
            [&](pid_t) {
                ::close(pipeFds[1]);
                int n = 0;
                while (::read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastReported = n;
                ::close(pipeFds[0]);
            });
        ASSERT_TRUE(ending.killed || ending.finished) << "write " << point << ": " << ending.what;
        finished = ending.finished;

        LogCapture capture;
        auto store = SqliteStore::open(file);
        ASSERT_EQ(capture.count(LogLevel::Error), 0) << "write " << point;
        const int a = store->getInt("A");
        ASSERT_EQ(store->getInt("B"), a) << "write " << point << ": half a batch";
        ASSERT_EQ(store->getString("S"), a == 0 ? "" : std::string(static_cast<size_t>(3000 + a), 's'))
            << "write " << point;
        ASSERT_GE(a, lastReported) << "write " << point << ": a reported batch was lost";
    }
    EXPECT_TRUE(finished) << "a child still got killed after " << point << " writes";
    EXPECT_GT(point, 10) << "the kills landed on too few writes to mean anything";
}

}  // namespace
}  // namespace engine
