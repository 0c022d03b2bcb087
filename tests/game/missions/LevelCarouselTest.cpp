// The level carousel and its trigger from the game's own templates: one billboard per level,
// the jump to the player's progress, swipes with smoothing and their bounds, the selection and
// the theme bands at the trigger, and the total stars.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelSelectScene.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/Transform.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextMesh.hpp"
#include "game/common/Gen.hpp"
#include "game/shell/ProcessState.hpp"

using Quorvath::Gen;
using Quorvath::MissionsSelectionMenuManager;
using testing_support::TestWorld;

namespace {

struct LevelCarousel : ::testing::Test {
    static float parentZ(TestWorld& w) { return w.get("Missions Selection/Billboards").transform().localPosition().z; }
    // Holds the pointer at x for one frame.
    static void pointerAt(TestWorld& w, float x) {
        w.rt().service<engine::Input>()->setPointer({x, 300}, true);
        w.step(1);
    }
    static void release(TestWorld& w, float x) {
        w.rt().service<engine::Input>()->setPointer({x, 300}, false);
        w.step(1);
    }
};

}  // namespace

TEST_F(LevelCarousel, OneBillboardPerLevelNamedByNumberAndTheLastByTheCatalogue) {
    TestWorld w;
    level_select::load(w);
    w.step(1);
    auto& c = level_select::carousel(w);
    ASSERT_EQ(c.numberOfLevels, 121);
    ASSERT_EQ(c.billboards.size(), 121u);
    EXPECT_EQ(w.get("Missions Selection/Billboards").childCount(), 121);
    auto name = [&](int i) { return level_select::billboard(w, i).levelNameText->text; };
    EXPECT_EQ(name(0), "1");
    EXPECT_EQ(name(119), "120");
    EXPECT_EQ(name(120), "Soon");
    for (int i : {0, 7, 120}) {
        EXPECT_EQ(c.billboards[static_cast<size_t>(i)]->name(), "Billboard(Clone)");
        EXPECT_EQ(level_select::billboard(w, i).missionIndex, i);
        // Spaced along z from the template's own position.
        EXPECT_FLOAT_EQ(c.billboards[static_cast<size_t>(i)]->transform().localPosition().z,
                        5.0f + 5.0f * static_cast<float>(i));
    }
}

TEST_F(LevelCarousel, JumpsToTheOpenedLevelCountAndSelectsTheLastOpenedLevel) {
    struct Case {
        int opened;
        float target;  // the start target on the axis
        float parent;  // where the parent stands once there (the z cap holds the first two)
        int selected;
    };
    for (const Case k : {Case{1, -5, -6.26378f, 0}, Case{2, -10, -10, 1}, Case{12, -60, -60, 11}}) {
        SCOPED_TRACE(k.opened);
        Quorvath::process_state::reset();
        TestWorld w;
        level_select::openLevels(w, k.opened);
        level_select::load(w);
        w.step(3);
        EXPECT_FLOAT_EQ(level_select::carousel(w).currentOffset, k.target);
        EXPECT_FLOAT_EQ(parentZ(w), k.parent) << "the jump is immediate";
        EXPECT_EQ(Gen::missionIndex, k.selected) << "the billboard at the trigger is selected";
    }
    // Count 12: billboard 12 stands where the template's own position puts it.
    TestWorld w;
    level_select::openLevels(w, 12);
    level_select::load(w);
    w.step(2);
    EXPECT_FLOAT_EQ(level_select::carousel(w).billboards[12]->transform().position().z,
                    w.get("Missions Selection").transform().position().z + 5.0f);
}

TEST_F(LevelCarousel, SmoothingComesBackAfterTheJumpEvenWhenTheFirstOpeningJumpsTwice) {
    // As the garage does it: the object shows, the jump runs, then the set-up jumps again.
    TestWorld w;
    level_select::openLevels(w, 5);
    level_select::load(w);
    w.step(1);
    auto& c = level_select::carousel(w);
    EXPECT_FLOAT_EQ(c.smoothTime, 0.0f);
    EXPECT_FLOAT_EQ(c.smoothTimetemp, 0.3f) << "the second jump keeps the saved smoothing time";
    w.run(0.6);
    EXPECT_FLOAT_EQ(c.smoothTime, 0.3f);
    // A later opening jumps and smooths again.
    c.ActivateMyBillbaordParent();
    EXPECT_FLOAT_EQ(c.smoothTime, 0.0f);
    w.run(0.6);
    EXPECT_FLOAT_EQ(c.smoothTime, 0.3f);
}

TEST_F(LevelCarousel, ASwipeMovesTheTargetByPixelsTimesFrameTimeAndTheRowFollowsSmoothly) {
    TestWorld w;
    level_select::openLevels(w, 20);
    level_select::load(w);
    w.run(1);
    auto& c = level_select::carousel(w);
    ASSERT_FLOAT_EQ(c.currentOffset, -100.0f);
    pointerAt(w, 500);  // the press only records where it began
    EXPECT_FLOAT_EQ(c.currentOffset, -100.0f);
    pointerAt(w, 490);  // 10 pixels to the left at 60 frames per second
    EXPECT_NEAR(c.currentOffset, -100.0f + 10.0f / 60.0f, 1e-4);
    for (int x = 480; x >= 200; x -= 10) pointerAt(w, static_cast<float>(x));
    const float target = c.currentOffset;
    EXPECT_NEAR(target, -100.0f + 300.0f / 60.0f, 1e-3);
    EXPECT_LT(parentZ(w), target) << "the row lags behind its target while smoothing";
    EXPECT_GT(parentZ(w), -100.0f);
    release(w, 200);
    w.run(2);
    EXPECT_NEAR(parentZ(w), target, 1e-3) << "and comes to rest on it after the release";
    EXPECT_FLOAT_EQ(c.currentOffset, target);
}

TEST_F(LevelCarousel, SwipesStopAtTheFirstAndTheLastBillboard) {
    TestWorld w;
    level_select::openLevels(w, 3);
    level_select::load(w);
    w.run(1);
    auto& c = level_select::carousel(w);
    pointerAt(w, 2000);
    pointerAt(w, 0);  // far past the first billboard
    EXPECT_FLOAT_EQ(c.currentOffset, 0.0f);
    release(w, 0);
    pointerAt(w, 0);
    for (int i = 0; i < 60; ++i) pointerAt(w, 2000.0f * static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(c.currentOffset, -600.0f) << "billboard 120 is the last";
    release(w, 0);
    w.run(3);
    EXPECT_NEAR(parentZ(w), -600.0f, 1e-3);
    // The trigger stands one spacing before the template's position, so the last billboard it
    // can hold is the last level's; the placeholder waits beside it.
    EXPECT_EQ(Gen::missionIndex, 119);
}

TEST_F(LevelCarousel, TheSameFingerMovementCarriesTheRowFurtherAtALowerFrameRate) {
    // 600 pixels in one second of finger movement: the offset grows by pixels x frame time.
    struct Case {
        float fps;
        float moved;
    };
    for (const Case k : {Case{30, 20}, Case{60, 10}, Case{120, 5}}) {
        SCOPED_TRACE(k.fps);
        Quorvath::process_state::reset();
        TestWorld w(1, 1.0f / k.fps);
        level_select::openLevels(w, 60);
        level_select::load(w);
        w.run(1);
        auto& c = level_select::carousel(w);
        const float start = c.currentOffset;
        const int frames = static_cast<int>(k.fps);
        pointerAt(w, 1000);
        for (int f = 1; f <= frames; ++f)
            pointerAt(w, 1000.0f - 600.0f * static_cast<float>(f) / static_cast<float>(frames));
        EXPECT_NEAR(c.currentOffset - start, k.moved, 1e-2);
    }
}

TEST_F(LevelCarousel, TheTriggerSelectsTheEnteringBillboardAndSwitchesThemeByBand) {
    struct Case {
        int level;
        int themeBefore, weatherBefore;
        bool rainBefore;
        int theme, weather;
        bool rain;
    };
    const Case cases[] = {
        {10, 0, 0, false, 1, 0, false},                               // into Pink, weather and rain untouched
        {10, 0, 1, true, 1, 1, true},   {9, 1, 1, true, 0, 1, true},  // back to Desert, again untouched
        {48, 0, 1, true, 2, 0, false},                                // Candy, dry
        {29, 2, 1, true, 2, 1, true},                                 // already Candy: nothing of the row happens
        {49, 0, 0, false, 0, 0, false},                               // already Desert and dry: stays dry
        {49, 2, 0, false, 0, 1, true},                                // Desert with rain
        {69, 0, 0, false, 1, 1, true},  {75, 2, 0, false, 1, 1, true},
        {89, 1, 0, false, 2, 1, true},  {95, 1, 0, false, 1, 0, false},  // 90 and above change nothing
        {120, 0, 1, true, 0, 1, true},
    };
    TestWorld w;
    level_select::load(w);
    w.step(2);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        Gen::theme = k.themeBefore;
        Gen::weather = k.weatherBefore;
        w.get("Rain").setActive(k.rainBefore);
        auto& b = level_select::billboard(w, k.level);
        level_select::trigger(w).triggerEnter(level_select::colliderOf(b));
        EXPECT_EQ(Gen::missionIndex, k.level);
        EXPECT_EQ(Gen::theme, k.theme);
        EXPECT_EQ(Gen::weather, k.weather);
        EXPECT_EQ(w.get("Rain").activeSelf(), k.rain);
        EXPECT_TRUE(b.isShaking);
        EXPECT_TRUE(b.starAnimationRunning());
        level_select::trigger(w).triggerExit(level_select::colliderOf(b));
        EXPECT_FALSE(b.isShaking);
        EXPECT_TRUE(b.isResetting);
        EXPECT_FALSE(b.starAnimationRunning());
    }
}

TEST_F(LevelCarousel, OnlyBillboardsAreHeardAtTheTrigger) {
    TestWorld w;
    level_select::load(w);
    w.step(2);
    Gen::missionIndex = 3;
    Gen::theme = 0;
    auto& b = level_select::billboard(w, 12);
    b.object().setName("Billboard");
    level_select::trigger(w).triggerEnter(level_select::colliderOf(b));
    EXPECT_EQ(Gen::missionIndex, 3);
    EXPECT_EQ(Gen::theme, 0);
    EXPECT_FALSE(b.isShaking);
    b.StartLockShake();
    level_select::trigger(w).triggerExit(level_select::colliderOf(b));
    EXPECT_TRUE(b.isShaking) << "nor does a stranger's exit stop anything";
}

TEST_F(LevelCarousel, TheTotalStarsShowAQuarterSecondAfterTheBillboardsWithTheCatalogueTotal) {
    TestWorld w;
    level_select::openLevels(w, 3);
    for (const char* key : {"Mission_0_0", "Mission_0_2", "Mission_1_1"}) w.rt().store().setInt(key, 1);
    level_select::load(w);
    w.step(1);
    EXPECT_FALSE(w.get("Missions Selection/Stars Canvas/Total Stars").activeSelf());
    w.run(0.3);
    EXPECT_TRUE(w.get("Missions Selection/Stars Canvas/Total Stars").activeSelf());
    EXPECT_EQ(w.get("Missions Selection/Stars Canvas/Total Stars/Text").getComponent<engine::Text>()->text,
              std::to_string(Quorvath::MissionsDB::instance->GetTotolStars()));
    EXPECT_EQ(w.get("Missions Selection/Stars Canvas/Total Stars/Text").getComponent<engine::Text>()->text, "3");
}

TEST_F(LevelCarousel, ABillboardRestingAtTheTriggersEdgeIsSelectedOnceAndStaysSelected) {
    TestWorld w;
    level_select::load(w);
    w.run(1);
    // From the fresh start (parent at the cap) 209.4 pixels carry billboard 1 to 1.51 units
    // from the trigger's middle: just past its half depth of 1.5, inside by the board's own.
    pointerAt(w, 100);
    pointerAt(w, 309.4f);
    release(w, 309.4f);
    w.run(3);
    EXPECT_NEAR(parentZ(w), -8.49f, 1e-3);
    EXPECT_EQ(Gen::missionIndex, 1);
    EXPECT_EQ(missions_scene::linesOf(w.log(), engine::LogLevel::Info, "Missions Index 1"), 1)
        << "its own pop-in must not take it out of the trigger and back in";
    EXPECT_TRUE(level_select::billboard(w, 1).starAnimationRunning());
    EXPECT_TRUE(level_select::billboard(w, 1).isShaking);
}
