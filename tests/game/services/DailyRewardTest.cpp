/*
 * Checks the daily reward from the calendar's claim to what the player sees: coins and power-up
 * keys in the store, reward panels, the badge, the calendar popup and the analytics events. Most
 * tests set the days and the simulated clock, load a scene with the manager, and then claim
 * through the calendar, whose listener grants the reward. The manager has to be loaded and stepped
 * once before a claim, or nothing would grant it. The badge and the popup's buttons both follow
 * the calendar's remaining wait, so moving the clock drives them. The last tests cover time
 * formatting, the day labels and the layout of a long calendar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RowLayout.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/CalendarDayButton.hpp"
#include "game/services/CalendarPopup.hpp"
#include "game/services/DailyRewardManager.hpp"
#include "game/street/ScaleTweenManager.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"
#include "platform/calendar/SimulatedRewardCalendar.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "support/TestWorld.hpp"

using Quorvath::CalendarDayButton;
using Quorvath::CalendarPopup;
using Quorvath::DailyRewardManager;
using testing_support::TestWorld;

namespace {

// The wait between two claims in seconds: one second less is too early, and exactly this much is
// due.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kStart = 1'800'000'000;

// The badge, the purchase popup, the seven reward panels and the manager.
constexpr const char* kScene = R"({"objects": [
  {"name": "Badge", "active": false},
  {"name": "Iap Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"name": "Panel", "active": false, "children": [{"name": "Title"}, {"name": "Success"}, {"name": "Failure"}]}]},
  {"name": "Rewards", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"name": "P0", "active": false}, {"name": "P1", "active": false}, {"name": "P2", "active": false},
                {"name": "P3", "active": false}, {"name": "P4", "active": false}, {"name": "P5", "active": false},
                {"name": "P6", "active": false}]},
  {"name": "Services", "components": [{"type": "IapMessageManager", "messageTrans": "Iap Canvas/Panel"},
      {"type": "RewardMessageManager", "messageTranses": ["Rewards/P0", "Rewards/P1", "Rewards/P2", "Rewards/P3",
          "Rewards/P4", "Rewards/P5", "Rewards/P6"]},
      {"type": "DailyRewardManager", "rewardIsReadyMessage": "Badge"}]}
]})";

// Gives each test its own world, with the clock at a known reading and the first-open flag set
// before any scene is loaded. Tests that need other conditions change them before load().
struct DailyRewardTest : ::testing::Test {
    TestWorld w;
    void SetUp() override {
        clock().set(kStart);
        // The badge needs this flag; a test below deletes it again to show that the badge then
        // stays dark.
        w.rt().store().setInt("FirstOpen", 1);
    }
    void load() {
        w.loadJson(kScene);
        // The step lets the manager start and register its listener with the calendar; a claim
        // before that is refused because nothing would grant it.
        w.step();
    }
    platform::SimulatedRewardCalendar& calendar() {
        return dynamic_cast<platform::SimulatedRewardCalendar&>(*w.rt().service<platform::RewardCalendar>());
    }
    platform::SimulatedWallClock& clock() {
        return dynamic_cast<platform::SimulatedWallClock&>(*w.rt().service<platform::WallClock>());
    }
    platform::SimulatedAnalytics& analytics() {
        return dynamic_cast<platform::SimulatedAnalytics&>(*w.rt().service<platform::Analytics>());
    }
    // Looked up in the scene on each call, so it needs load() to have run.
    DailyRewardManager& manager() { return *w.get("Services").getComponent<DailyRewardManager>(); }
    // Asks for the whole chain of parents: "Success" counts as shown only when "Panel" above it is
    // active too.
    bool active(const std::string& path) { return w.get(path).activeInHierarchy(); }
    int store(const char* key) { return w.rt().store().getInt(key, 0); }
    // Claims with the calendar's wait over, as a tap on the claimable day does.
    void claimDay(int value, const std::string& name) {
        // Replaces the calendar with a single day, so whatever day the calendar has reached, this
        // reward is the one claimed.
        calendar().setDays({{"Rewards/Sprites/Coins", value, name}});
        // Without a last claim time there is no wait, which lets a test claim several rewards in a
        // row without moving the clock.
        w.rt().store().deleteKey(platform::SimulatedRewardCalendar::kLastClaimKey);
        // A failed ASSERT leaves this helper but not the test that called it; the checks after the
        // call still run.
        ASSERT_TRUE(calendar().claim());
    }
};

}  // namespace

TEST_F(DailyRewardTest, ACoinDayAddsItsValueWithTheSuccessPopupAndNoEvent) {
    load();
    w.rt().store().setInt("Money", 1000);
    // An empty name makes it a coin day, where the value is added to the balance: 1000 + 500 =
    // 1500.
    claimDay(500, "");
    EXPECT_EQ(store("Money"), 1500);
    EXPECT_TRUE(active("Iap Canvas/Panel/Success"));
    EXPECT_TRUE(analytics().events().empty());
    EXPECT_TRUE(w.log().contains("Click 1 = 500"));
    EXPECT_TRUE(w.log().contains("The Reward iS500"));
}

// Named rewards set their key to a fixed amount instead of adding to it: 7 rockets before "3
// Rockets" become 3, not 10. The cases share one scene, so each one sets its own starting amount.
TEST_F(DailyRewardTest, EachNamedRewardSetsItsKeyShowsItsPanelAndLogsItsEvent) {
    struct Case {
        const char* name;
        const char* key;
        int before, after;
        const char* panel;
        const char* event;
    };
    const Case cases[] = {
        {"3 Rockets", "Rockets Reward", 7, 3, "Rewards/P2", "3_Rockets"},
        {"3 Mines", "Mines Reward", 0, 3, "Rewards/P3", "3_Mines"},
        {"Car", "NissanNavara_0", 0, 1, "Rewards/P1", "NissanNavara_0"},
        {"Car", "NissanNavara_0", 1, 1, "Rewards/P1", "NissanNavara_0"},  // again: no change, popup and event still
        {"5 Nitro", "Nitro Reward", 5, 3, "Rewards/P4", "5_Nitro"},
        {"Character", "Monkey_0", 0, 1, "Rewards/P0", "Monkey_0"},
        {"5 Rockets", "Rockets Reward", 0, 5, "Rewards/P5", "5_Rockets"},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.rt().store().setInt(c.key, c.before);
        // Emptied for each case, so exactly one event must come from the claim that follows.
        analytics().clear();
        claimDay(0, c.name);
        EXPECT_EQ(store(c.key), c.after);
        EXPECT_TRUE(active(c.panel));
        // An ASSERT, because the next lines read the first element.
        ASSERT_EQ(analytics().events().size(), 1u);
        EXPECT_EQ(analytics().events()[0].name, "reward_granted");
        EXPECT_EQ(analytics().events()[0].params.at("reward"), c.event);
        w.run(2.1);
    }
}

TEST_F(DailyRewardTest, TheDailyBonusAddsCoinsAndSetsEachPowerUpToOne) {
    load();
    w.rt().store().setInt("Money", 100);
    // Starts above the bonus amount to show that the power-up is set to 1, not raised to 6, while
    // the coins are added: 100 + 250 = 350.
    w.rt().store().setInt("Rockets Reward", 5);
    claimDay(0, "Daily Bonus");
    EXPECT_EQ(store("Money"), 350);
    EXPECT_EQ(store("Rockets Reward"), 1);
    EXPECT_EQ(store("Mines Reward"), 1);
    EXPECT_EQ(store("Nitro Reward"), 1);
    EXPECT_TRUE(active("Rewards/P6"));
    EXPECT_EQ(analytics().events().at(0).params.at("reward"), "Daily_Bonus");
}

TEST_F(DailyRewardTest, ANameOutsideTheTableGrantsNothing) {
    load();
    // The claim itself still succeeds, as claimDay() asserts; only the grant finds no match, since
    // the comparison is exact.
    claimDay(0, "5 rockets");  // case matters
    EXPECT_EQ(store("Rockets Reward"), 0);
    EXPECT_TRUE(analytics().events().empty());
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(active("Rewards/P" + std::to_string(i)));
}

TEST_F(DailyRewardTest, TheBadgeShowsWhenDueHidesAfterTheClaimAndShowsAgainOnlyADayLater) {
    // Two days of different value show that the calendar moves on: the first claim gives 100 and
    // the second brings the balance to 300.
    calendar().setDays({{"", 100, ""}, {"", 200, ""}});
    load();
    w.run(1.05);
    EXPECT_TRUE(active("Badge"));
    EXPECT_TRUE(w.log().contains("REWARD IS READY"));
    // The polling ends once the badge is lit, as there is nothing more to wait for until the
    // claim.
    EXPECT_FALSE(manager().isInvoking("CheckIfRewardReady"));

    // Pins the claim time to kStart, so that the limits tested below are exact to the second.
    clock().set(kStart);
    ASSERT_TRUE(calendar().claim());
    EXPECT_FALSE(active("Badge"));
    EXPECT_EQ(store("Money"), 100);
    EXPECT_FALSE(calendar().claim()) << "the same day is claimed once";
    EXPECT_EQ(store("Money"), 100);

    // Right after the claim exactly one day is left: 1 day 00:00:00 is not "ready".
    manager().CheckIfRewardReady();
    EXPECT_FALSE(active("Badge"));
    w.run(60);
    clock().set(kStart + kDay - 1);
    manager().CheckIfRewardReady();
    EXPECT_FALSE(active("Badge"));
    clock().set(kStart + kDay);
    // Here the polling lights the badge rather than a direct call, so it must be running again
    // after the first claim.
    w.run(1.05);
    EXPECT_TRUE(active("Badge"));
    ASSERT_TRUE(calendar().claim());
    EXPECT_EQ(store("Money"), 300);
}

TEST_F(DailyRewardTest, WithoutTheFirstOpenFlagTheBadgeNeverLights) {
    w.rt().store().deleteKey("FirstOpen");
    calendar().setDays({{"", 100, ""}});
    load();
    w.run(30);
    EXPECT_FALSE(active("Badge"));
    // The check keeps being repeated, because it ends when a due reward is found and not when the
    // flag is missing.
    EXPECT_TRUE(manager().isInvoking("CheckIfRewardReady"));
}

TEST_F(DailyRewardTest, TheCalendarPopupShowsTheDaysAndOnlyTheDueDayClaims) {
    load();  // the assets' calendar: eight days, the first 500 coins
    clock().set(kStart);
    ASSERT_EQ(calendar().days().size(), 8u);
    manager().ShowCalendar();
    // Lets the new popup start and create its day buttons before they are looked at.
    w.step();
    EXPECT_EQ(analytics().events().at(0).name, "DailyRewardShowed_ButtonClikced");
    auto* popup = w.rt().findObjectOfType<CalendarPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->buttons().size(), 8u);
    CalendarDayButton& first = *popup->buttons()[0];
    CalendarDayButton& second = *popup->buttons()[1];
    EXPECT_TRUE(first.claimable());
    EXPECT_TRUE(first.pulse->enabled());
    EXPECT_FALSE(second.claimable());
    auto* label = second.rewardLabel->getComponent<engine::Text>();
    EXPECT_EQ(label->text, "3 Rockets");
    auto* close = w.find("Calendar Popup Canvas(Clone)/Calendar Popup/Close Button");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf()) << "a due reward is claimed before the popup closes";

    // Day 2 is not due yet, so its click must change nothing; the rocket key stays at 0.
    second.Clicked();
    EXPECT_EQ(store("Rockets Reward"), 0);
    first.Clicked();
    // The second click stands for a double tap: the balance must be 500, not 1000, and day 2 must
    // not be claimed in its place.
    first.Clicked();
    EXPECT_EQ(store("Money"), 500) << "claimed once";
    EXPECT_FALSE(first.claimable());
    EXPECT_FALSE(first.pulse->enabled());
    // The close button appears shortly after the claim rather than at once, so some time has to
    // pass.
    w.run(0.4);
    EXPECT_TRUE(close->activeSelf());
    auto* remaining = w.find("Calendar Popup Canvas(Clone)/Calendar Popup/Remaining Time");
    // Days are folded into the hours, so one full day reads "24:00:00".
    EXPECT_EQ(remaining->getComponent<engine::Text>()->text, "24:00:00");

    // The wait is over while the popup is open: the badge stays off and the poll stops.
    clock().set(kStart + kDay);
    w.run(1.05);
    EXPECT_TRUE(w.log().contains("CalendarPopup is present in the scene!"));
    EXPECT_FALSE(active("Badge"));
    EXPECT_FALSE(manager().isInvoking("CheckIfRewardReady"));
    // The open popup follows the clock by itself: day 2 becomes claimable without the popup being
    // shown again.
    EXPECT_TRUE(second.claimable());
    popup->Close();
    // Closing takes a moment, and the popup can be found until its object is destroyed.
    w.run(0.2);
    EXPECT_EQ(w.rt().findObjectOfType<CalendarPopup>(), nullptr);
}

TEST_F(DailyRewardTest, ACalendarWithoutDaysLightsNoBadgeAndItsPopupCanBeClosed) {
    // Set before load(), so the manager never sees the default calendar with its due first day.
    calendar().setDays({});  // what an empty or wholly invalid table leaves
    load();
    w.run(3);
    EXPECT_FALSE(active("Badge"));
    EXPECT_FALSE(w.log().contains("REWARD IS READY"));
    manager().ShowCalendar();
    w.step();
    auto* popup = w.rt().findObjectOfType<CalendarPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->buttons().empty());
    auto* close = w.find("Calendar Popup Canvas(Clone)/Calendar Popup/Close Button");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->activeSelf()) << "nothing to claim: the popup can be closed";
    EXPECT_FALSE(w.find("Calendar Popup Canvas(Clone)/Calendar Popup/Remaining Time")->activeSelf())
        << "no \"Open Now\" without a day to open";
    // More frames, so that the popup's own updates are shown not to hide the close button again.
    w.run(1);
    EXPECT_TRUE(close->activeSelf());
    popup->Close();
    w.run(0.2);
    EXPECT_EQ(w.rt().findObjectOfType<CalendarPopup>(), nullptr);
    EXPECT_FALSE(active("Badge"));
}

TEST_F(DailyRewardTest, AClaimTimeAtTheLimitStartsWithOneFullWaitAndNoOverflow) {
    calendar().setDays({{"", 100, ""}});
    // The largest signed 64-bit number. Adding the wait of 86400 seconds to it would overflow,
    // which is undefined for signed integers, so the calendar must limit the stored time first.
    w.rt().store().setString(platform::SimulatedRewardCalendar::kLastClaimKey, "9223372036854775807");
    load();
    w.run(2);
    EXPECT_FALSE(active("Badge")) << "the wait starts again from the clock's reading";
    // The wait left may be a full day at most; a plain difference to the stored time would be
    // billions of years.
    EXPECT_LE(calendar().timeUntilNextClaim().totalSeconds(), kDay);
}

TEST(RewardCalendarTime, TheRemainingTimeSplitsAndPrintsWithTwoDigits) {
    // 86400 + 10800 + 240 + 5 = 97445 seconds. The parts keep the day apart, while the printed
    // form adds it to the hours: 24 + 3 = 27.
    const auto t = platform::CalendarTimeLeft::fromSeconds(kDay + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(t.days, 1);
    EXPECT_EQ(t.hours, 3);
    EXPECT_EQ(t.minutes, 4);
    EXPECT_EQ(t.seconds, 5);
    EXPECT_EQ(platform::formatTimeLeft(t), "27:04:05");
    // A time already past counts as zero, so no negative parts are printed.
    EXPECT_EQ(platform::formatTimeLeft(platform::CalendarTimeLeft::fromSeconds(-5)), "00:00:00");
}

TEST(CalendarDayButton, TheLabelShowsTheValueOrTheNameLocalizedWhenItIsOneOfTheRewards) {
    struct Case {
        int value;
        const char* name;
        bool withLocalizeText;
        const char* text;
        int warnings;
    };
    const Case cases[] = {
        {500, "", true, "500", 0},          {0, "Car", true, "Car", 0}, {0, "Daily Bonus", true, "Daily bonus", 0},
        {0, "Mystery", true, "Mystery", 0},  // not a reward name: shown as it is
        {0, "Car", false, "Car", 1},         // nothing to localize with: a warning, the text stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so the warning count starts from zero and no label is left
        // from the case before.
        TestWorld w;
        // "Daily bonus" is spelled differently from the reward name "Daily Bonus", which proves
        // that the text came from the table and not from the name.
        w.rt().service<engine::Localization>()->addTableJson(engine::Json::parse(R"({"kind": "strings",
            "table": "Test Rewards", "locale": "en", "entries": {"Car": "Car", "Daily Bonus": "Daily bonus"}})"));
        // The component starts disabled and with the entry "Car", so the button has to switch it
        // on and, for another reward, change its entry.
        const std::string localize =
            c.withLocalizeText
                ? R"(, {"type": "LocalizeText", "table": "Test Rewards", "entry": "Car", "enabled": false})"
                : "";
        w.loadJson(
            R"({"objects": [{"name": "Day", "components": [{"type": "CalendarDayButton", "rewardLabel": "Day/Label"}],
            "children": [{"name": "Label", "components": [{"type": "Text"})" +
            localize + "]}]}]}");
        w.step();
        auto& button = *w.get("Day").getComponent<CalendarDayButton>();
        button.SetUp(1, "", c.value, 0, false, c.name);
        w.step();
        EXPECT_EQ(w.get("Day/Label").getComponent<engine::Text>()->text, c.text);
        // Compares the exact number, so an unexpected warning in the other cases fails as well.
        EXPECT_EQ(w.log().count(engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(button.rewardValue, c.value);
    }
}

TEST_F(DailyRewardTest, ALongCalendarGetsEveryDayButtonPlacedByTheGridOnce) {
    calendar().setDays(std::vector<platform::CalendarDay>(500, platform::CalendarDay{"", 5, ""}));
    load();
    manager().ShowCalendar();
    w.step();
    auto* popup = w.rt().findObjectOfType<CalendarPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->buttons().size(), 500u);
    auto* holder = popup->buttonHolder.get();
    ASSERT_NE(holder, nullptr);
    auto* layout = holder->getComponent<engine::RowLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->enabled());
    std::vector<engine::Vec2> placed;
    // Records the positions as the popup left them, before the test runs the layout itself.
    for (auto& b : popup->buttons())
        placed.push_back(b->object().getComponent<engine::RectTransform>()->anchoredPosition);
    // Guards the loop below: if no button had been placed, they would share one position and the
    // first check could not tell.
    EXPECT_NE(placed.front(), placed.back());
    // Laying out again must move nothing, which shows that the positions recorded above were
    // already the final ones for all 500 days.
    layout->layOut();
    for (size_t i = 0; i < placed.size(); ++i)
        ASSERT_EQ(popup->buttons()[i]->object().getComponent<engine::RectTransform>()->anchoredPosition, placed[i])
            << "day " << i + 1;
}
