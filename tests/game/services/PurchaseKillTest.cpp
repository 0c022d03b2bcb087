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
    bool finished = false;
    long point = 1;
    for (; !finished && point < 600; ++point) {
        fs::remove_all(data);
        fs::create_directories(data);
        const auto ending = KillPoints::runArmed(point, [&] { return buyTwoPacks(data); });
        ASSERT_TRUE(ending.killed || ending.finished) << "write " << point << ": " << ending.what;
        finished = ending.finished;

        const int paid = paidPurchases(data);
        ASSERT_GE(paid, 0);
        ASSERT_LE(paid, 2);
        {
            Start next(data);
            ASSERT_TRUE(next.initialised);
            ASSERT_EQ(next.money(), kPaidBalance[paid]) << "write " << point << ", " << paid << " paid";
            ASSERT_TRUE(next.sim().pending().empty()) << "write " << point;
        }
        Start later(data);
        ASSERT_EQ(later.money(), kPaidBalance[paid]) << "write " << point << ": granted again";
    }
    RecordProperty("writes", static_cast<int>(point - 1));
    EXPECT_TRUE(finished) << "a child still got killed after " << point << " writes";
    EXPECT_GT(point, 10) << "the kills landed on too few writes to mean anything";
}

}  // namespace
