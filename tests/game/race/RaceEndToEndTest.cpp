// The race scene from assets/, driven frame by frame from entry to the game-over screen.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/race/ZelkGameController.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using Quorvath::Gen;
using Quorvath::ZelkGameController;
using testing_support::TestWorld;

namespace {

struct RaceEndToEnd : ::testing::Test {
    // Both the object and its Text component must exist, since the component pointer is used
    // without a check.
    std::string text(TestWorld& w, const std::string& path) { return w.get(path).getComponent<Text>()->text; }
};

}  // namespace

TEST_F(RaceEndToEnd, Level1DrivesCountsAndShowsTheGameOverScreen) {
    TestWorld w;
    ASSERT_TRUE(w.loadAssetsScene("Level 1"));
    w.step();
    SceneObject* player = w.rt().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Vec3 start = player->transform().position();
    auto& controller = *w.get("Game Controller").getComponent<ZelkGameController>();

    w.run(5);
    // The dot product keeps only the progress along the forward axis, so sideways drift doesn't
    // count toward the 20 units.
    EXPECT_GT(glm::dot(player->transform().position() - start, kForward), 20) << "the car drove forward";
    EXPECT_GE(controller.score, 4) << "a coin a second after the start delay";
    EXPECT_EQ(text(w, "Game Controller/Game Canvas/Distance Text").back(), 'm');
    EXPECT_NE(text(w, "Game Controller/Game Canvas/Distance Text"), "0 m");

    // The argument is the delay in seconds before the screen appears. After 1.1 s it must still be
    // hidden, and after 1.1 + 0.2 = 1.3 s it must be up.
    w.rt().sendMessage(w.get("Game Controller"), "GameOver", Value{1.2f});
    w.run(1.1);
    EXPECT_FALSE(w.get("Game Controller/Game Over Canvas").activeSelf());
    w.run(0.2);
    EXPECT_TRUE(w.get("Game Controller/Game Over Canvas").activeSelf());
    EXPECT_EQ(text(w, "Game Controller/Game Over Canvas/Base/Free Mode Menu 1/Current Coins Icon/Text"),
              std::to_string(controller.score));
    // Checked last, so an error logged at any stage of the run fails the test.
    for (auto& l : w.log().lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(RaceEndToEnd, EveryRaceSceneStartsARunWithTheGaragesCar) {
    for (const char* scene : {"Level 1", "Level 2", "Level 3"}) {
        TestWorld w;
        ASSERT_TRUE(w.loadAssetsScene(scene)) << scene;
        w.run(2);
        SceneObject* player = w.rt().findWithTag("Player");
        ASSERT_NE(player, nullptr) << scene;
        EXPECT_EQ(player->name(), "OldHondaCivic_0(Clone)") << scene;
        EXPECT_GE(w.rt().findAllWithTag("Enemy").size(), 3u) << "the placed police cars and any released ones" << scene;
    }
    // The counter is static and outlives each TestWorld, so three entries in three separate worlds
    // add up to 3.
    EXPECT_EQ(Gen::gamePlayCounter, 3) << "each entry counts";
}

TEST_F(RaceEndToEnd, Level1WithoutSteeringEndsWhenTheDriverDiesOnFoot) {
    // With frames of 1/30 s, the 600 s limit below means about 18000 steps at normal time scale.
    // The limit keeps a run that never ends from hanging the test.
    TestWorld w(7, 1.0f / 30.0f);
    ASSERT_TRUE(w.loadAssetsScene("Level 1"));
    SceneObject& gameOver = w.get("Game Controller/Game Over Canvas");
    bool bailedOut = false;
    double gameTime = 0;
    while (!gameOver.activeSelf() && gameTime < 600) {
        w.step();
        gameTime = w.rt().time().time;
        // Latched on every frame, so the bail-out is remembered even if the flag is cleared again
        // before the loop ends.
        bailedOut = bailedOut || Gen::playerGamePlaySpawned;
    }
    EXPECT_TRUE(bailedOut) << "the car was destroyed and the driver ran on";
    EXPECT_TRUE(Gen::playerDieFlag) << "the driver died";
    ASSERT_TRUE(gameOver.activeSelf()) << "no game over within 10 minutes of game time";
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 0.5f);
    std::cout << "game over after " << gameTime << " s of game time\n";
}
