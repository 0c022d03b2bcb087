// A paid pack reaches the balance exactly once: its transaction id is saved with its coins, a
// purchase handed over again with a known id is finished without a grant, and one whose grant
// the store can't save stays pending until a start where it can.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "CoinStoreStart.hpp"
#include "engine/store/SqliteStore.hpp"

namespace {

namespace fs = std::filesystem;
using services_test::ScratchData;
using services_test::Start;

TEST(PurchaseGrant, ThePurchasesIdIsSavedWithItsCoins) {
    ScratchData data;
    Start start(data.path());
    ASSERT_TRUE(start.initialised);
    start.buy("coins_pack_3");
    EXPECT_EQ(start.money(), 20000);
    EXPECT_TRUE(start.sim().pending().empty());
    ASSERT_EQ(start.sim().completedCount(), 1);
    EXPECT_TRUE(start.w.log().contains("Purchase successful! Added 20000 coins. Total: 20000"));
}

// The service hands a purchase over again (its "finished" was lost): its id is on record with
// its coins, so it is finished and nothing more is granted.
TEST(PurchaseGrant, APurchaseHandedOverAgainWithAKnownIdIsFinishedWithoutASecondGrant) {
    for (bool menu : {true, false}) {
        ScratchData data;
        Start start(data.path(), menu);
        platform::Product again;
        again.definition.id = "coins_pack_2";
        again.transactionId = "T7";
        ASSERT_EQ(start.store->ProcessPurchase(again), platform::PurchaseProcessingResult::Complete);
        EXPECT_EQ(start.money(), 5000);
        EXPECT_EQ(start.store->ProcessPurchase(again), platform::PurchaseProcessingResult::Complete) << menu;
        EXPECT_EQ(start.money(), 5000) << menu;
        EXPECT_TRUE(start.w.log().contains("[IAP] Purchase T7 of coins_pack_2 was granted before")) << menu;
        again.transactionId = "T8";
        start.store->ProcessPurchase(again);
        EXPECT_EQ(start.money(), 10000) << "another id is another purchase";
    }
}

// How a player's data folder can refuse the grant, set up in the child that plays the start.
struct Refusal {
    const char* name;
    std::function<bool(const fs::path& data)> before;  // in the parent, before the start; false: not here
    std::function<bool()> inChild;                     // in the child
    bool onceOpen;                                     // inChild runs after the game opened its store
    std::function<void(const fs::path& data)> after;   // in the parent: the folder works again
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

fs::path storeFile(const fs::path& data) { return data / "store.sqlite"; }

// A store file holding a balance of 100, closed cleanly with its log emptied.
bool storeWithBalance(const fs::path& data) {
    auto store = engine::SqliteStore::open(storeFile(data));
    store->setInt("Money", 100);
    store->save();
    return true;
}

// Sets or clears the file's immutable flag (which stops root too); false where the file
// system has none.
bool setImmutable(const fs::path& file, bool on) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

const Refusal kRefusals[] = {
    {"ReadOnlyStoreFile",
     [](const fs::path& data) {
         storeWithBalance(data);
         fs::permissions(data, fs::perms(0777));
         fs::permissions(storeFile(data), fs::perms(0444));
         return true;
     },
     [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }, false,
     [](const fs::path& data) { fs::permissions(storeFile(data), fs::perms(0644)); }},
    {"FifoInPlaceOfTheStore", [](const fs::path& data) { return mkfifo(storeFile(data).c_str(), 0600) == 0; },
     [] { return true; }, false,
     [](const fs::path& data) {
         fs::remove(storeFile(data));
         storeWithBalance(data);
     }},
    // Reached while the game runs: the purchase record (small) still fits, a page of the store's log does not.
    {"FileSizeLimit", storeWithBalance,
     [] {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{2048, 2048};
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     true, [](const fs::path&) {}},
    {"ImmutableStoreFile",
     [](const fs::path& data) { return storeWithBalance(data) && setImmutable(storeFile(data), true); },
     [] { return true; }, false, [](const fs::path& data) { setImmutable(storeFile(data), false); }},
};

class PurchaseGrantRefused : public ::testing::TestWithParam<Refusal> {};

// 0 when the purchase stayed pending with the balance untouched and the log told why.
int buyWhileRefused(const fs::path& data, const Refusal& refusal) {
    if (!refusal.onceOpen && !refusal.inChild()) return 10;
    Start start(data);
    if (!start.initialised) return 11;
    if (refusal.onceOpen && !refusal.inChild()) return 10;
    const int before = start.money();
    start.buy("coins_pack_2");
    if (start.money() != before) return 12;
    if (start.sim().pending().size() != 1) return 13;
    if (!start.w.log().contains(engine::LogLevel::Error, "[IAP] The 5000 coins of coins_pack_2 could not be saved"))
        return 14;
    if (start.w.log().contains("Total:")) return 15;  // no line claims a grant
    if (start.popup->shown != std::vector<bool>{false}) return 16;
    return 0;
}

TEST_P(PurchaseGrantRefused, ThePurchaseStaysPendingAndIsGrantedOnceWhenTheStoreWorks) {
    ScratchData data;
    if (!GetParam().before(data.path())) GTEST_SKIP() << "this file system can't refuse writes that way";
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) _exit(buyWhileRefused(data.path(), GetParam()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    GetParam().after(data.path());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    {
        Start next(data.path());
        EXPECT_EQ(next.money(), 5100);
        EXPECT_TRUE(next.sim().pending().empty());
    }
    Start later(data.path());
    EXPECT_EQ(later.money(), 5100) << "granted once only";
}

// The folder turns read-only after the payment: the store still writes its own files and keeps
// the grant, but the purchase record can't be rewritten, so the next start hands the purchase
// over again, and its known id grants nothing more.
TEST(PurchaseGrant, AFolderTurnedReadOnlyDuringThePurchaseGrantsItOnce) {
    ScratchData data;
    storeWithBalance(data.path());
    fs::permissions(data.path(), fs::perms(0755));
    for (const auto& entry : fs::directory_iterator(data.path()))
        ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(data.path().c_str(), 65534, 65534), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(9);
        Start start(data.path());
        if (!start.initialised) _exit(10);
        start.store->BuyProduct("coins_pack_2");
        services_test::stepUntil(
            start.w, [&] { return !start.sim().pending().empty(); }, 3);
        fs::permissions(data.path(), fs::perms(0555));
        services_test::stepUntil(
            start.w, [&] { return start.sim().pending().empty(); }, 1);
        start.w.step(2);
        if (start.money() != 5100) _exit(11);
        if (!start.w.log().contains(engine::LogLevel::Error, "[Store] cannot write")) _exit(12);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(data.path(), fs::perms(0755));
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    {
        Start next(data.path());
        EXPECT_EQ(next.money(), 5100) << "handed over again, and not granted twice";
        EXPECT_TRUE(next.w.log().contains("was granted before"));
        EXPECT_TRUE(next.sim().pending().empty());
    }
    Start later(data.path());
    EXPECT_EQ(later.money(), 5100);
}

INSTANTIATE_TEST_SUITE_P(Folders, PurchaseGrantRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
