// A daily claim saves the next day, the claim time and the reward together: a kill at any
// write of the store, a store that can't write, or a claim with no listener to grant it never
// uses up the day without the reward.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../engine/store/ChildProcess.hpp"
#include "../../platform/ServiceClock.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/services/DailyRewardManager.hpp"
#include "platform/calendar/SimulatedRewardCalendar.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "support/KillPoints.hpp"
#include "support/TestWorld.hpp"

namespace {

namespace fs = std::filesystem;
using platform::SimulatedRewardCalendar;
using test_support::KillPoints;
using testing_support::TestWorld;

constexpr const char* kManagerScene =
    R"({"objects": [{"name": "Services", "components": [{"type": "DailyRewardManager"}]}]})";

SimulatedRewardCalendar& calendarOf(TestWorld& w) {
    return dynamic_cast<SimulatedRewardCalendar&>(*w.rt().service<platform::RewardCalendar>());
}

// A world on the store file whose calendar's first day is the daily bonus; with the menu's
// manager listening unless `listening` is false.
struct ClaimWorld {
    explicit ClaimWorld(const fs::path& file, bool listening = true)
        : w(1, 1.0f / 60.0f, engine::SqliteStore::open(file)) {
        dynamic_cast<platform::SimulatedWallClock&>(*w.rt().service<platform::WallClock>()).set(1'800'000'000);
        calendarOf(w).setDays({{"", 0, "Daily Bonus"}, {"", 500, ""}});
        if (listening) {
            w.loadJson(kManagerScene, "Main Menu");
            w.step();
        }
    }
    TestWorld w;
};

// Nothing of the claim, or all of it: the next day, the claim time, the bonus coins and the
// three power-up grants.
::testing::AssertionResult wholeOrNone(const fs::path& file, bool& claimed) {
    auto store = engine::SqliteStore::open(file);
    claimed = store->has(SimulatedRewardCalendar::kLastClaimKey);
    const int day = store->getInt(SimulatedRewardCalendar::kDayKey, 0);
    const int money = store->getInt("Money", 0);
    const int grants = store->getInt("Rockets Reward") + store->getInt("Mines Reward") + store->getInt("Nitro Reward");
    if (claimed ? (day == 1 && money == 350 && grants == 3) : (day == 0 && money == 100 && grants == 0))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "claimed " << claimed << ", day " << day << ", money " << money
                                         << ", grants " << grants;
}

struct DailyClaim : ::testing::Test {
    void SetUp() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        engine::SqliteStore::open(file)->setInt("Money", 100);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms(0755), ec);
    }
    platform_test::ScratchFolder scratch;
    const fs::path dir = scratch.path() / "data";
    const fs::path file = dir / "store.sqlite";
};

}  // namespace

TEST_F(DailyClaim, AKillAtEachStoreWriteLeavesTheWholeClaimOrNone) {
    const auto run = KillPoints::everyPoint(
        400, [this] { SetUp(); },
        [this] {
            ClaimWorld world(file);
            return calendarOf(world.w).claim() ? 0 : 7;
        },
        [this](long point, bool finished) {
            bool claimed = false;
            EXPECT_TRUE(wholeOrNone(file, claimed)) << "write " << point;
            EXPECT_TRUE(claimed || !finished) << "the finished claim is missing";
            return !HasFailure();
        });
    EXPECT_TRUE(run.finished) << run.what;
    EXPECT_GT(run.kills, 10);
}

// A claim before the menu's manager registered its listener: nothing grants the reward, so
// the day is not used up and stays claimable for the manager.
TEST_F(DailyClaim, AClaimWithNoListenerDoesNotAdvanceTheCalendar) {
    ClaimWorld world(file, false);
    SimulatedRewardCalendar& calendar = calendarOf(world.w);
    EXPECT_FALSE(calendar.claim());
    EXPECT_TRUE(world.w.log().contains(engine::LogLevel::Warning, "nothing listens"));
    EXPECT_EQ(calendar.currentDay(), 0);
    EXPECT_TRUE(calendar.waitOver());
    world.w.loadJson(kManagerScene, "Main Menu");
    world.w.step();
    EXPECT_TRUE(calendar.claim());
    EXPECT_EQ(calendar.currentDay(), 1);
    EXPECT_EQ(world.w.rt().store().getInt("Money"), 350);
}

TEST_F(DailyClaim, AStoreThatCantWriteKeepsTheDayClaimable) {
    fs::permissions(file, fs::perms(0444));
    fs::permissions(scratch.path(), fs::perms(0755));
    fs::permissions(dir, fs::perms(0777));
    const int result = engine::testing::runUnprivileged([this] {
        ClaimWorld world(file);
        SimulatedRewardCalendar& calendar = calendarOf(world.w);
        if (calendar.claim()) return 10;
        if (calendar.currentDay() != 0 || !calendar.waitOver()) return 11;
        if (!world.w.log().contains(engine::LogLevel::Error, "The reward of day 1 could not be saved")) return 12;
        if (world.w.log().contains("The Reward iS")) return 13;
        return 0;
    });
    EXPECT_EQ(result, 0);
    bool claimed = true;
    EXPECT_TRUE(wholeOrNone(file, claimed));
    EXPECT_FALSE(claimed);
}
