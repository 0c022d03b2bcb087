// The level popup from the game's template: its fill (title, background, stars, mission rows,
// icons, reward, Go or lock), the staged pop-in and pop-out, Go into the race scene of the
// theme, and the levels it must not start.
#include <gtest/gtest.h>

#include "LevelSelectScene.hpp"
#include "MissionsScene.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/object/Transform.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/shell/ProcessState.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"

using Quorvath::Gen;
using Quorvath::MissionsUIManager;
using testing_support::TestWorld;

namespace {

// Paths given to the helpers are relative to the popup's panel, for example "Stars/Star 1". Tests
// call load before anything else, since the popup and its elements come from the scene.
struct LevelPopup : ::testing::Test {
    TestWorld w;

    // Levels 0 to 2 opened; level 1 with missions 0 and 1 done.
    void load() {
        // Progress goes into the store before the scene loads, so the billboards and the popup
        // start from it.
        level_select::openLevels(w, 3);
        w.rt().store().setInt("Mission_1_0", 1);
        w.rt().store().setInt("Mission_1_1", 1);
        level_select::load(w);
        w.step(2);
    }
    // The popup for `level`, as a tap on its billboard opens it.
    void show(int level) {
        // ShowMenu takes no level; it reads the selected index, so the index must be set before
        // the call.
        Gen::missionIndex = level;
        level_select::popup().ShowMenu();
    }
    std::string text(const std::string& rel) {
        return w.get(std::string(level_select::kPanel) + rel).getComponent<engine::Text>()->text;
    }
    std::string sprite(const std::string& rel) {
        auto s = w.get(std::string(level_select::kPanel) + rel).getComponent<engine::Image>()->sprite;
        // A missing sprite gives an empty string, so a comparison fails with a readable message
        // instead of dereferencing null.
        return s ? s->resourcePath : "";
    }
    bool active(const std::string& rel) { return w.get(std::string(level_select::kPanel) + rel).activeSelf(); }
    // Reads x alone, which stands for the whole scale as long as the elements grow evenly on all
    // axes.
    float scale(const std::string& rel) {
        return w.get(std::string(level_select::kPanel) + rel).transform().localScale().x;
    }
    bool panelShown() { return w.get("Level Popup/Popup Canvas/Panel").activeSelf(); }
    platform::SimulatedAnalytics& analytics() {
        // The cast is to a reference, so another analytics implementation in the test world would
        // throw here rather than yield null.
        return dynamic_cast<platform::SimulatedAnalytics&>(*w.rt().service<platform::Analytics>());
    }
};

}  // namespace

TEST_F(LevelPopup, HiddenAtRestWithEveryElementAtScaleZero) {
    load();
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(level_select::popup().isMenuVisible);
    EXPECT_FALSE(w.get("Level Popup/Tap Blocker").activeSelf());
    // Scale zero at rest matters because the pop-in grows the elements from there; one element of
    // each group is sampled.
    for (const char* e : {"Stars/Star 1", "Missions/Mission 3", "Reward"}) EXPECT_FLOAT_EQ(scale(e), 0.0f) << e;
}

TEST_F(LevelPopup, FillsTheLevelsTitleStarsLocalisedMissionsIconsAndReward) {
    load();
    show(1);
    EXPECT_TRUE(panelShown());
    // Titles count from 1, so index 1 reads "Level 2". The stars below follow the stored missions:
    // 0 and 1 are done, 2 is not, which gives gold, gold, empty.
    EXPECT_EQ(text("Background/Title"), "Level 2");
    EXPECT_EQ(sprite("Background"), "Missions/Popup Desert");
    EXPECT_EQ(sprite("Stars/Star 1"), "Missions/Gold Star");
    EXPECT_EQ(sprite("Stars/Star 2"), "Missions/Gold Star");
    EXPECT_EQ(sprite("Stars/Star 3"), "Missions/Empty Star");
    // The fixture's level 1: Distance 201, DestroyPolice 4, RunOverPeople 3.
    EXPECT_EQ(text("Missions/Mission 1/Text"), "Cover a distance of 201 meters");
    EXPECT_EQ(text("Missions/Mission 2/Text"), "Destroy 4 Police");
    EXPECT_EQ(text("Missions/Mission 3/Text"), "Run Over 3 People");
    EXPECT_EQ(sprite("Missions/Mission 1/Icon"), "Missions/Icons/00 Distance");
    EXPECT_EQ(sprite("Missions/Mission 2/Icon"), "Missions/Icons/01 Police");
    EXPECT_EQ(sprite("Missions/Mission 3/Icon"), "Missions/Icons/02 People Desert");
    EXPECT_EQ(text("Reward/Text"), "101");
    EXPECT_TRUE(active("Go Button"));
    EXPECT_FALSE(active("Lock"));
    // The background and the theme-dependent icons follow the menu's theme.
    Gen::theme = 2;
    // Showing the popup again while it is open fills it anew, which is how theme 2 reaches the
    // background and the people icon.
    show(1);
    EXPECT_EQ(sprite("Background"), "Missions/Popup Candy");
    EXPECT_EQ(sprite("Missions/Mission 3/Icon"), "Missions/Icons/11 People Candy");
}

TEST_F(LevelPopup, AClosedLevelShowsTheLockNoGoAndNoStars) {
    load();
    // Levels 0 to 2 are open, so index 5 is closed. The title is still filled; what differs is the
    // lock in place of Go.
    show(5);
    EXPECT_EQ(text("Background/Title"), "Level 6");
    EXPECT_FALSE(active("Go Button"));
    EXPECT_TRUE(active("Lock"));
    for (const char* s : {"Stars/Star 1", "Stars/Star 2", "Stars/Star 3"}) EXPECT_EQ(sprite(s), "Missions/Empty Star");
}

TEST_F(LevelPopup, PopsInInStagesAndOutInReverseWithTheBlockerUntilTheEnd) {
    load();
    show(0);
    auto& p = level_select::popup();
    EXPECT_TRUE(p.isMenuVisible);
    EXPECT_TRUE(w.get("Level Popup/Tap Blocker").activeSelf());
    // The sampling times fall between the starts of the stages: at 0.45 s the panel grows alone,
    // at 0.75 s the first star has joined it, and at 1.45 s all have reached full size.
    w.run(0.45);
    EXPECT_GT(w.get("Level Popup/Popup Canvas/Panel").transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(scale("Stars/Star 1"), 0.0f) << "stars wait for the panel";
    w.run(0.3);  // 0.75 s
    EXPECT_GT(scale("Stars/Star 1"), 0.0f);
    EXPECT_FLOAT_EQ(scale("Missions/Mission 1"), 0.0f) << "rows start at 0.8 s";
    EXPECT_FLOAT_EQ(scale("Reward"), 0.0f);
    w.run(0.7);  // 1.45 s: everything has arrived
    // The panel is compared with the scale the popup saved for it, not with 1, because its own
    // size in the template need not be 1.
    EXPECT_FLOAT_EQ(w.get("Level Popup/Popup Canvas/Panel").transform().localScale().x, p.menuOriginalScale.x);
    EXPECT_FLOAT_EQ(scale("Stars/Star 3"), 1.0f);
    EXPECT_FLOAT_EQ(scale("Missions/Mission 3"), 1.0f);
    EXPECT_FLOAT_EQ(scale("Reward"), 1.0f);
    // Two states part here: isMenuVisible drops at once, while the panel and the blocker stay
    // active until the pop-out ends. Code that asks whether the popup is gone from the screen must
    // not rely on the flag.
    p.HideMenu();
    EXPECT_FALSE(p.isMenuVisible) << "false at once";
    w.run(1.0);
    EXPECT_TRUE(panelShown()) << "the panel still shrinks until 1.1 s";
    EXPECT_TRUE(w.get("Level Popup/Tap Blocker").activeSelf()) << "and keeps taps off the billboards";
    w.run(0.2);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(w.get("Level Popup/Tap Blocker").activeSelf());
    // Hiding again does nothing; the toggle alternates.
    p.HideMenu();
    EXPECT_FALSE(p.isMenuVisible);
    // The toggles go by isMenuVisible and run back to back with no frame between, so the second
    // one hides a popup whose pop-in has barely begun.
    p.ToggleMenu();
    EXPECT_TRUE(p.isMenuVisible);
    p.ToggleMenu();
    EXPECT_FALSE(p.isMenuVisible);
}

TEST_F(LevelPopup, ShowingAgainRefillsAndReplaysFromZero) {
    load();
    show(0);
    // By 1.5 s the first pop-in has finished and the reward stands at scale 1, so a zero
    // afterwards can only come from the replay.
    w.run(1.5);
    show(1);
    // No frame runs after show(1), so the new title and the zero scales must already be set when
    // ShowMenu returns.
    EXPECT_EQ(text("Background/Title"), "Level 2");
    EXPECT_FLOAT_EQ(scale("Reward"), 0.0f);
    EXPECT_FLOAT_EQ(w.get("Level Popup/Popup Canvas/Panel").transform().localScale().x, 0.0f);
}

// A plain test rather than one on the fixture, because each theme needs its own world built after
// a reset of the process state. Theme n leads to the scene "Level n+1", so theme 2 loads "Level
// 3".
TEST(LevelPopupGo, LogsTheMissionStartSetsMissionsModeAndLoadsTheSceneOfTheTheme) {
    struct Case {
        int theme;
        const char* scene;
    };
    for (const Case k : {Case{0, "Level 1"}, Case{1, "Level 2"}, Case{2, "Level 3"}}) {
        SCOPED_TRACE(k.scene);
        Quorvath::process_state::reset();
        TestWorld w;
        level_select::load(w);
        w.step(2);
        Gen::theme = k.theme;
        // Level 0 can be started without any stored progress, which is why no levels are opened in
        // this test.
        Gen::missionIndex = 0;
        level_select::popup().ShowMenu();
        // Clears what loading and showing logged, so the line count below covers the Go press
        // alone.
        w.log().clear();
        level_select::popup().GoButtonClicked();
        EXPECT_EQ(Gen::GameMode, 1);
        auto& analytics = dynamic_cast<platform::SimulatedAnalytics&>(*w.rt().service<platform::Analytics>());
        ASSERT_FALSE(analytics.events().empty());
        // The event carries the level number as text counted from 1, so index 0 is sent as "1".
        EXPECT_EQ(analytics.events().back(), (platform::AnalyticsEvent{"mission_start", {{"mission_number", "1"}}}));
        EXPECT_EQ(missions_scene::linesOf(w.log(), engine::LogLevel::Info, " LOG EVENT mission_start 1"), 1);
        // The scene change is checked after a frame, since the Go handler itself requests the load
        // and the next step carries it out.
        w.step(1);
        EXPECT_EQ(w.rt().activeSceneName(), k.scene);
        EXPECT_EQ(Gen::missionIndex, 0);
    }
    // The last case leaves missions mode and theme 2 in the process-wide state; this puts it back
    // for tests that run later in the same process.
    Quorvath::process_state::reset();
}

TEST_F(LevelPopup, GoWithAThemeOutsideTheThreeLoadsNothingAndTheMenuStays) {
    load();
    show(0);
    // The theme changes after the popup is shown, so Go must read it when pressed. Missions mode
    // is set even though no scene matches theme 3.
    Gen::theme = 3;
    level_select::popup().GoButtonClicked();
    w.step(1);
    EXPECT_EQ(Gen::GameMode, 1);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
    EXPECT_TRUE(level_select::popup().isMenuVisible);
}

TEST_F(LevelPopup, GoStartsTheLevelThePopupShowsWhateverASwipeBehindItSelected) {
    load();
    show(1);
    Gen::missionIndex = 9;  // a billboard passed the trigger behind the popup: closed level 9
    level_select::popup().GoButtonClicked();
    // Go writes the popup's own level back to the selected index, replacing 9 with 1, so the race
    // scene and the event ("2", counted from 1) agree with what the player saw.
    EXPECT_EQ(Gen::missionIndex, 1);
    EXPECT_EQ(analytics().events().back(), (platform::AnalyticsEvent{"mission_start", {{"mission_number", "2"}}}));
    w.step(1);
    EXPECT_EQ(w.rt().activeSceneName(), "Level 1");
}

TEST_F(LevelPopup, AClosedLevelCannotBeStartedEvenThroughItsHandler) {
    load();
    show(5);
    // Remembering the number of events before the press shows that no start was logged, whatever
    // was logged while loading.
    const size_t events = analytics().events().size();
    level_select::popup().GoButtonClicked();
    w.step(1);
    EXPECT_EQ(Gen::GameMode, 0);
    EXPECT_EQ(analytics().events().size(), events);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
}

TEST_F(LevelPopup, ThePlaceholderOpensNoPopupAndLogsNoError) {
    w.rt().store().setInt(Quorvath::MissionsDB::levelOpenedKey(120), 1);  // opened by a mission of level 119
    load();
    EXPECT_FALSE(level_select::billboard(w, 120).lockIcon->activeSelf()) << "it shows open";
    // Enters and releases the pointer on the billboard as a tap would, so the placeholder is
    // tested along the player's path and not just through ShowMenu.
    level_select::billboard(w, 120).pointerEnter();
    level_select::billboard(w, 120).pointerUpAsButton();
    // Longer than the full pop-in, so a popup opened by mistake would be on screen by now.
    w.run(1.5);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(level_select::popup().isMenuVisible);
    EXPECT_FALSE(w.get("Level Popup/Tap Blocker").activeSelf());
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
    level_select::popup().GoButtonClicked();
    w.step(1);
    EXPECT_EQ(w.rt().activeSceneName(), "Main Menu") << "nothing to start";
}

TEST_F(LevelPopup, ALanguageChangeRewritesTheTextsWithTheSameArguments) {
    load();
    show(1);
    auto* lang = w.rt().service<engine::Localization>();
    // The locale switch is asserted because the French texts below mean nothing if it was refused.
    // The popup is not shown again: the texts already on screen must be rewritten, keeping 2, 4
    // and 101 as their arguments.
    ASSERT_TRUE(lang->setSelectedLocale(lang->localeIndexOfCode("fr")));
    w.step(1);
    EXPECT_EQ(text("Background/Title"), "Niveau 2");
    EXPECT_EQ(text("Missions/Mission 2/Text"), "Détruis 4 voitures de police");
    EXPECT_EQ(text("Reward/Text"), "101");
}
