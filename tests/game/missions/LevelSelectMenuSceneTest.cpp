// The level selection in the game's own "Main Menu": the missions button opens the carousel at
// the player's progress, swipes through the real pointer input carry it across the level
// bands, and the menu's theme, the billboards' art and the rain follow, without error lines.
#include <gtest/gtest.h>

#include "LevelSelectScene.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "game/common/Gen.hpp"

using Quorvath::Gen;
using testing_support::TestWorld;

namespace {

struct LevelSelectMenuScene : ::testing::Test {
    // A held pointer moving by `pixels` each frame for `frames` frames, then released.
    static void swipe(TestWorld& w, float pixels, int frames) {
        auto* input = w.rt().service<engine::Input>();
        float x = pixels > 0 ? 100.0f : 100.0f - pixels * static_cast<float>(frames);
        input->setPointer({x, 300}, true);
        w.step(1);
        for (int f = 0; f < frames; ++f) {
            x += pixels;
            input->setPointer({x, 300}, true);
            w.step(1);
        }
        input->setPointer({x, 300}, false);
        w.step(1);
    }
    static void expectNoErrors(TestWorld& w) {
        for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
};

}  // namespace

TEST_F(LevelSelectMenuScene, SwipesAcrossTheBandsSwitchTheMenuThemeAndTheBillboardArt) {
    TestWorld w;
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.run(1);
    w.get("Garage Canvas/Missions Button").getComponent<engine::Button>()->click();
    w.run(2.5);
    auto& c = level_select::carousel(w);
    ASSERT_EQ(c.billboards.size(), 121u);
    EXPECT_EQ(Gen::missionIndex, 0) << "a fresh store selects level 0";
    EXPECT_EQ(Gen::theme, 0);
    // To the right: 42 frames of 100 pixels at 60 fps carry the row 70 units, to level 14.
    swipe(w, 100, 42);
    w.run(1.5);
    EXPECT_EQ(Gen::missionIndex, 14);
    EXPECT_EQ(Gen::theme, 1) << "levels 10 to 28 are Pink";
    EXPECT_FALSE(w.get("Rain").activeSelf());
    w.run(1.2);  // the art's pop-in has ended
    for (int i : {0, 14, 120}) {
        SCOPED_TRACE(i);
        auto& b = level_select::billboard(w, i);
        EXPECT_FALSE(b.object().child(0)->activeSelf());
        EXPECT_TRUE(b.object().child(1)->activeSelf());
        EXPECT_EQ(b.transform().localScale(), b.targetScale);
    }
    EXPECT_TRUE(level_select::billboard(w, 14).isShaking) << "the selected billboard's lock wobbles";
    EXPECT_TRUE(level_select::billboard(w, 14).starAnimationRunning());
    EXPECT_FALSE(level_select::billboard(w, 13).starAnimationRunning());
    // And back to the left, past the first billboard: Desert again.
    swipe(w, -200, 30);
    w.run(1.5);
    EXPECT_FLOAT_EQ(c.currentOffset, 0.0f);
    EXPECT_EQ(Gen::missionIndex, 0);
    EXPECT_EQ(Gen::theme, 0);
    expectNoErrors(w);
}

TEST_F(LevelSelectMenuScene, ATapOpensThePopupAndWhileItShowsTapsStopAtItsBlocker) {
    TestWorld w;
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.run(1);
    w.get("Garage Canvas/Missions Button").getComponent<engine::Button>()->click();
    w.run(4);  // the camera has arrived
    auto& b0 = level_select::billboard(w, 0);
    const engine::Vec3 at = engine::Camera::main()->worldToScreenPoint(b0.transform().position());
    auto* input = w.rt().service<engine::Input>();
    auto tap = [&] {
        input->setPointer({at.x, at.y}, true);
        w.step(1);
        input->setPointer({at.x, at.y}, false);
        w.step(1);
    };
    tap();
    EXPECT_TRUE(b0.isMouseOver);
    ASSERT_TRUE(level_select::popup().isMenuVisible);
    EXPECT_EQ(level_select::popup().shownLevel(), 0);
    w.run(1.5);
    EXPECT_FALSE(b0.isMouseOver) << "the blocker in front took the pointer";
    level_select::popup().HideMenu();
    Gen::missionIndex = 1;
    level_select::popup().ShowMenu();  // level 1 shows; a tap on billboard 0 behind must not replace it
    tap();
    w.run(0.5);
    EXPECT_EQ(level_select::popup().shownLevel(), 1);
    EXPECT_EQ(Gen::missionIndex, 1);
    expectNoErrors(w);
}
