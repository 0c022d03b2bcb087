// The game is killed at each write its store makes while two packs are bought, and at seeded
// moments: at the next start every pack the device's record says was paid is on the balance
// exactly once, and the start after grants nothing more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include "CoinStoreStart.hpp"
#include "engine/base/JsonFile.hpp"
#include "support/KillPoints.hpp"

namespace {

namespace fs = std::filesystem;
using services_test::Start;
using test_support::KillPoints;

constexpr int kPaidBalance[] = {0, 2000, 7000};  // after none, the first, both purchases

// Purchases the device's record says were paid: every one took a transaction number.
int paidPurchases(const fs::path& data) {
    std::string error;
    auto record = engine::readJsonFile(data / platform::SimulatedPurchasing::kFileName, error);
    if (!record || !record->is_object()) return 0;
    return static_cast<int>(record->value("nextTransaction", 1LL) - 1);
}

int buyTwoPacks(const fs::path& data) {
    Start start(data);
    if (!start.initialised) return 3;
    start.buy("coins_pack_1");
    start.buy("coins_pack_2");
    return start.money() == 7000 ? 0 : 4;
}

TEST(PurchaseKill, AKillAtEachStoreWriteGrantsEveryPaidPackExactlyOnce) {
    platform_test::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    const auto run = KillPoints::everyPoint(
        600,
        [&] {
            fs::remove_all(data);
            fs::create_directories(data);
        },
        [&] { return buyTwoPacks(data); },
        [&](long point, bool) {
            const int paid = paidPurchases(data);
            EXPECT_TRUE(paid >= 0 && paid <= 2) << paid;
            if (paid < 0 || paid > 2) return false;
            {
                Start next(data);
                EXPECT_TRUE(next.initialised);
                EXPECT_EQ(next.money(), kPaidBalance[paid]) << "write " << point << ", " << paid << " paid";
                EXPECT_TRUE(next.sim().pending().empty()) << "write " << point;
            }
            Start later(data);
            EXPECT_EQ(later.money(), kPaidBalance[paid]) << "write " << point << ": granted again";
            return !::testing::Test::HasFailure();
        });
    RecordProperty("kills", static_cast<int>(run.kills));
    EXPECT_TRUE(run.finished) << run.what;
    EXPECT_GT(run.kills, 10) << "the kills landed on too few writes to mean anything";
}

// The child reports each frame it has stepped on `out`, from the first purchase on.
int buyTwoPacksReporting(const fs::path& data, int out) {
    Start start(data);
    if (!start.initialised) return 3;
    int frame = 0;
    for (const char* pack : {"coins_pack_1", "coins_pack_2"}) {
        start.store->BuyProduct(pack);
        for (int i = 0; i < 60 * 3 && !(start.sim().purchaseInFlight().empty() && start.sim().pending().empty()); ++i) {
            start.w.step();
            ++frame;
            if (::write(out, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) return 5;
        }
    }
    return start.money() == 7000 ? 0 : 4;
}

// Kills at seeded moments of the run: after a seeded number of frames the parent has heard of,
// while the child goes on, so the kill lands wherever the child has got to by then.
TEST(PurchaseKill, AKillAtSeededMomentsGrantsEveryPaidPackExactlyOnce) {
    platform_test::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> framesBeforeKill(1, 200);
    int kills = 0;
    for (int round = 0; round < 16; ++round) {
        fs::remove_all(data);
        fs::create_directories(data);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const int wanted = framesBeforeKill(random);
        const auto ending = KillPoints::runArmed(
            0,
            [&] {
                ::close(pipeFds[0]);
                return buyTwoPacksReporting(data, pipeFds[1]);
            },
            [&](pid_t child) {
                ::close(pipeFds[1]);
                int frame = 0;
                while (frame < wanted &&
                       ::read(pipeFds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) {
                }
                if (frame >= wanted) ::kill(child, SIGKILL);
            });
        ::close(pipeFds[0]);  // only once the child is gone: it never writes to a closed pipe
        ASSERT_TRUE(ending.killed || ending.finished) << "round " << round << ": " << ending.what;
        kills += ending.killed ? 1 : 0;
        const int paid = paidPurchases(data);
        ASSERT_TRUE(paid >= 0 && paid <= 2) << paid;
        {
            Start next(data);
            EXPECT_EQ(next.money(), kPaidBalance[paid]) << "round " << round << ", " << paid << " paid";
            EXPECT_TRUE(next.sim().pending().empty()) << "round " << round;
        }
        Start later(data);
        EXPECT_EQ(later.money(), kPaidBalance[paid]) << "round " << round << ": granted again";
    }
    EXPECT_GT(kills, 8) << "most rounds end in a kill";
}

}  // namespace
