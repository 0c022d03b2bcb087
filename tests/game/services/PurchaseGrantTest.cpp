// A paid pack reaches the balance exactly once: its transaction id is saved with its coins, a
// purchase handed over again with a known id is finished without a grant, and one whose grant
// the store can't save stays pending until a start where it can.
#include <gtest/gtest.h>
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
    std::function<void(const fs::path& data)> before;  // in the parent, before the start
    std::function<bool()> inChild;                     // in the child
    bool onceOpen;                                     // inChild runs after the game opened its store
    std::function<void(const fs::path& data)> after;   // in the parent: the folder works again
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

fs::path storeFile(const fs::path& data) { return data / "store.sqlite"; }

// A store file holding a balance of 100, closed cleanly with its log emptied.
void storeWithBalance(const fs::path& data) {
    auto store = engine::SqliteStore::open(storeFile(data));
    store->setInt("Money", 100);
    store->save();
}

const Refusal kRefusals[] = {
    {"ReadOnlyStoreFile",
     [](const fs::path& data) {
         storeWithBalance(data);
         fs::permissions(data, fs::perms(0777));
         fs::permissions(storeFile(data), fs::perms(0444));
     },
     [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); },
     false, [](const fs::path& data) { fs::permissions(storeFile(data), fs::perms(0644)); }},
    {"FifoInPlaceOfTheStore",
     [](const fs::path& data) { ASSERT_EQ(mkfifo(storeFile(data).c_str(), 0600), 0); },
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
    GetParam().before(data.path());
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) _exit(buyWhileRefused(data.path(), GetParam()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    GetParam().after(data.path());
    {
        Start next(data.path());
        EXPECT_EQ(next.money(), 5100);
        EXPECT_TRUE(next.sim().pending().empty());
    }
    Start later(data.path());
    EXPECT_EQ(later.money(), 5100) << "granted once only";
}

INSTANTIATE_TEST_SUITE_P(Folders, PurchaseGrantRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
