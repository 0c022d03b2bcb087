// The main menu from assets/ with its calendar, reward panels and review prompt together: a
// claim's panel draws above the open calendar, and the nitro day leads to the review prompt,
// which grants its rockets once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/common/Gen.hpp"
#include "game/services/CalendarDayButton.hpp"
#include "game/services/CalendarPopup.hpp"
#include "game/services/DailyRewardManager.hpp"
#include "game/shell/ProcessState.hpp"
#include "platform/calendar/SimulatedRewardCalendar.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "support/TestWorld.hpp"

using Quorvath::CalendarPopup;
using testing_support::TestWorld;

namespace {

constexpr std::int64_t kStart = 1'800'000'000;
constexpr int kNitroDay = 3;  // 0-based: the fourth day of the assets' calendar
constexpr int kCarDay = 6;

struct MenuRewardFlow : ::testing::Test {
    TestWorld w;
    void SetUp() override {
        Quorvath::process_state::reset();
        dynamic_cast<platform::SimulatedWallClock&>(*w.rt().service<platform::WallClock>()).set(kStart);
        auto& store = w.rt().store();
        store.setInt("FirstOpen", 1);
        store.setInt("Tips", 1);
    }

    int order(engine::SceneObject& o) { return engine::Canvas::rootCanvasOf(o)->sortingOrder; }
    bool active(const std::string& path) { return w.get(path).activeInHierarchy(); }
    int store(const char* key) { return w.rt().store().getInt(key, 0); }
    // Opens the calendar from the menu's button with `day` due and claims it on its button.
    CalendarPopup& claim(int day) {
        w.rt().store().setInt(platform::SimulatedRewardCalendar::kDayKey, day);
        w.rt().store().deleteKey(platform::SimulatedRewardCalendar::kLastClaimKey);
        w.get("Daily Reward/Calendar Button").getComponent<engine::Button>()->click();
        w.step();
        auto* popup = w.rt().findObjectOfType<CalendarPopup>();
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup->buttons().at(static_cast<size_t>(day))->claimable());
        popup->buttons().at(static_cast<size_t>(day))->Clicked();
        return *popup;
    }
};

}  // namespace

TEST_F(MenuRewardFlow, TheNitroDayShowsItsPanelAboveTheCalendarThenTheReviewPromptGrantsRocketsOnce) {
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.run(0.5);
    CalendarPopup& popup = claim(kNitroDay);
    EXPECT_EQ(store("Nitro Reward"), 3);
    ASSERT_TRUE(active("Reward Messages/Nitro Panel"));
    EXPECT_GT(order(w.get("Reward Messages")), order(popup.object())) << "the claim's panel hides behind the calendar";
    EXPECT_GT(order(w.get("Review Prompt")), order(popup.object()));

    // The panel shows 2 s; the prompt follows 2 s later, the calendar still open.
    w.run(2.1);
    EXPECT_FALSE(active("Reward Messages/Nitro Panel"));
    EXPECT_FALSE(active("Review Prompt/Review Menu"));
    w.run(2.1);
    ASSERT_TRUE(active("Review Prompt/Review Menu"));
    w.rt().store().setInt("Rockets Reward", 0);  // as if a race had used them
    w.get("Review Prompt/Review Menu/Accept Button").getComponent<engine::Button>()->click();
    w.run(3);
    EXPECT_EQ(store("InAppRevew"), 1);
    EXPECT_EQ(store("Rockets Reward"), 3);
    EXPECT_FALSE(active("Review Prompt/Review Menu"));

    // The car day later: its panel, and no second prompt or grant.
    w.rt().store().setInt("Rockets Reward", 0);
    popup.Close();
    w.run(0.5);
    claim(kCarDay);
    EXPECT_EQ(store("NissanNavara_0"), 1);
    EXPECT_TRUE(active("Reward Messages/Car Panel"));
    w.run(6);
    EXPECT_FALSE(active("Review Prompt/Review Menu"));
    EXPECT_EQ(store("Rockets Reward"), 0);
}
