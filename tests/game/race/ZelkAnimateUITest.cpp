/*
 * Plays a panel's intro clip in a one-object scene and checks that it runs on real time, whatever
 * the time scale. The clip is registered before each test, and load() then builds the panel
 * inactive, so a test can set the time scale first and trigger the intro with setActive(true).
 * After that the tests advance frames and compare the panel's local y, which the clip moves, with
 * the component's own isAnimating and animationTime.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "game/race/ZelkAnimateUI.hpp"
#include "support/TestWorld.hpp"

using engine::Json;
using engine::Vec3;
using Quorvath::ZelkAnimateUI;
using testing_support::TestWorld;

namespace {

// A half-second intro that lifts the panel from y = 0 to y = 1.
constexpr const char* kIntro = R"({"kind": "animclip", "length": 0.5, "wrapMode": "once",
    "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]})";

struct ZelkAnimateUITest : ::testing::Test {
    TestWorld w;
    void SetUp() override { w.rt().resources().addJson("UiTest/Intro", Json::parse(kIntro)); }

    // An inactive "Panel" with a clip player and the intro component (fields from `ui`).
    void load(Json ui, bool withAnimation = true) {
        ui["type"] = "ZelkAnimateUI";
        Json components = Json::array();
        // The player must not start by itself, or a rise in y would not prove that the intro
        // component started the clip.
        if (withAnimation)
            components.push_back(
                {{"type", "Animation"}, {"defaultClip", "UiTest/Intro"}, {"playAutomatically", false}});
        components.push_back(ui);
        w.loadJson(
            Json{{"objects", Json::array({Json{{"name", "Panel"}, {"active", false}, {"components", components}}})}}
                .dump());
    }
    engine::SceneObject& panel() { return w.get("Panel"); }
    ZelkAnimateUI& ui() { return *panel().getComponent<ZelkAnimateUI>(); }
    float height() { return panel().transform().localPosition().y; }
};

}  // namespace

TEST_F(ZelkAnimateUITest, TheIntroReachesItsFinalPoseAfterItsLengthInRealSecondsWhilePaused) {
    load({{"introAnimation", "UiTest/Intro"}});
    w.rt().setTimeScale(0);
    panel().setActive(true);
    EXPECT_TRUE(ui().isAnimating);

    // Halfway through the 0.5 s clip y should be near 0.5; the bounds leave room for a few frames
    // either way.
    w.run(0.25);
    EXPECT_GT(height(), 0.3f);
    EXPECT_LT(height(), 0.7f);
    EXPECT_TRUE(ui().isAnimating);

    w.run(0.25);
    // The first frame poses the clip at its start, so 0.5 s of frames can end just short of the
    // final pose; two more settle it.
    w.step(2);
    EXPECT_FLOAT_EQ(height(), 1);
    EXPECT_FALSE(ui().isAnimating);
    EXPECT_NEAR(ui().animationTime, 0.5f, 1.0f / 30.0f);
}

TEST_F(ZelkAnimateUITest, SlowMotionDoesNotSlowTheIntro) {
    for (float scale : {1.0f, 0.5f, 0.1f}) {
        load({{"introAnimation", "UiTest/Intro"}});  // a fresh scene each time
        w.rt().setTimeScale(scale);
        panel().setActive(true);
        // At scale 0.1 these 0.55 real seconds are only 0.055 s of game time, which would lift the
        // panel to about 0.11 instead of 1.
        w.run(0.55);
        EXPECT_FLOAT_EQ(height(), 1) << "time scale " << scale;
        EXPECT_FALSE(ui().isAnimating);
    }
}

TEST_F(ZelkAnimateUITest, ReactivatingRestartsTheIntroFromTheBeginning) {
    load({{"introAnimation", "UiTest/Intro"}});
    panel().setActive(true);
    w.run(1);
    ASSERT_FLOAT_EQ(height(), 1);
    panel().setActive(false);
    panel().setActive(true);
    EXPECT_TRUE(ui().isAnimating);
    EXPECT_EQ(ui().animationTime, 0);
    // The first frame after a restart must pose time 0 itself: one frame further in, y would
    // already be far above the 1e-6 tolerance.
    w.step(1);
    EXPECT_NEAR(height(), 0, 1e-6f) << "posed at the start";
}

TEST_F(ZelkAnimateUITest, WithoutPlayOnEnabledOnlyPlayAnimationStartsIt) {
    load({{"introAnimation", "UiTest/Intro"}, {"playOnEnabled", false}});
    panel().setActive(true);
    // Twice the clip's length, so an intro that had started unasked would have left the panel at y
    // = 1.
    w.run(1);
    EXPECT_FALSE(ui().isAnimating);
    EXPECT_EQ(height(), 0);
    EXPECT_TRUE(ui().call("PlayAnimation", {}));
    EXPECT_TRUE(ui().isAnimating);
    w.run(0.6);
    EXPECT_FLOAT_EQ(height(), 1);
}

TEST_F(ZelkAnimateUITest, WithoutAnIntroClipItDoesNothing) {
    load(Json::object());
    panel().setActive(true);
    // Activation and the direct call are both tried, since either can start an intro.
    ui().PlayAnimation();
    w.run(1);
    EXPECT_FALSE(ui().isAnimating);
    EXPECT_EQ(height(), 0);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST_F(ZelkAnimateUITest, WithoutAClipPlayerItSaysSoAndDoesNotAnimate) {
    load({{"introAnimation", "UiTest/Intro"}}, false);
    panel().setActive(true);
    w.run(1);
    EXPECT_FALSE(ui().isAnimating);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "Panel"));
}

TEST_F(ZelkAnimateUITest, RunStateFollowsTheRealClock) {
    load({{"introAnimation", "UiTest/Intro"}});
    w.rt().setTimeScale(0);
    panel().setActive(true);
    w.step(3);
    EXPECT_DOUBLE_EQ(ui().currentTime, w.rt().time().realtimeSinceStartup);
    // By the end of a step previousTime has already caught up with currentTime, so the length of
    // the frame can only be read from deltaTime.
    EXPECT_DOUBLE_EQ(ui().previousTime, ui().currentTime);
    EXPECT_NEAR(ui().deltaTime, w.frameTime(), 1e-6f);
    EXPECT_NEAR(ui().animationTime, 3 * w.frameTime(), 1e-5f);
}
