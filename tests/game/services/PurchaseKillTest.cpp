// The game is killed at each write its store makes while two packs are bought: at the next
// start every pack the device's record says was paid is on the balance exactly once.
#include <gtest/gtest.h>
#include <filesystem>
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

}  // namespace
