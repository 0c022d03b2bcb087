// Run controller: scene entry, run start, steering, camera follow, score and pause.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ZelkGameControllerFixture.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/base/Json.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Slider.hpp"
#include "game/common/SharedNames.hpp"
#include "game/race/ZelkShop.hpp"
#include "game/race/ZelkSpawnAroundObject.hpp"
#include "game/race/ZelkSpawnOnPoints.hpp"

namespace race_test {
namespace {

using Quorvath::ZelkCar;

// ---- scene entry and run start ------------------------------------------------------------------

struct CoinTimerCase {
    // In mode 0, free mode, the scene's scorePerSecond is ignored; in mode 1, missions mode, it is
    // the amount paid per tick.
    int gameMode;
    int scorePerSecond;
    int scoreAfter3_5s;
    bool timerScheduled;
};

class CoinTimer : public ZelkGameControllerTest, public ::testing::WithParamInterface<CoinTimerCase> {};

TEST_P(CoinTimer, FreeModePaysOneCoinASecondMissionsModeUsesTheSceneValue) {
    const CoinTimerCase c = GetParam();
    // The mode must be set before load(), because whether the coin timer is scheduled is settled
    // while the scene loads. The isInvoking check below comes before any frame has run.
    Gen::GameMode = c.gameMode;
    ZelkGameController& gc = load({{"scorePerSecond", c.scorePerSecond}});
    EXPECT_EQ(gc.isInvoking("ScorePerSecond"), c.timerScheduled);
    // Ticks at 1 s (the start delay), 2 s and 3 s of game time.
    w.run(3.5);
    EXPECT_EQ(gc.score, c.scoreAfter3_5s);
    EXPECT_EQ(text("GameCanvas/Score"), std::to_string(c.scoreAfter3_5s));
}

// Three ticks fit into 3.5 s. Free mode pays 3 x 1 = 3 even when the scene value is 0, missions
// mode pays 3 x 7 = 21, and a missions value of 0 schedules no timer.
INSTANTIATE_TEST_SUITE_P(ZelkGameController, CoinTimer,
                         ::testing::Values(CoinTimerCase{0, 7, 3, true}, CoinTimerCase{0, 0, 3, true},
                                           CoinTimerCase{1, 7, 21, true}, CoinTimerCase{1, 0, 0, false}));

TEST_F(ZelkGameControllerTest, CoinTimerRunsOnGameTime) {
    ZelkGameController& gc = load();
    w.run(1.5);
    ASSERT_EQ(gc.score, 1);
    // The clock stops at 1.5 s of game time, halfway between the first and second tick, so a coin
    // during the next three real seconds could only come from a timer that ignores the time scale.
    w.rt().setTimeScale(0);
    w.run(3);
    EXPECT_EQ(gc.score, 1) << "paused, no coins";
    w.rt().setTimeScale(0.5f);
    // 2.05 real seconds at half speed add 1.025 s of game time, from 1.5 to 2.525. That passes the
    // tick at 2 s but not the one at 3 s, hence exactly one more coin.
    w.run(2.05);
    EXPECT_EQ(gc.score, 2) << "half speed, one coin in two real seconds";
}

struct GrantCase {
    // Value in the store before the scene loads. A positive number is a grant still to be handed
    // out; zero and negative values give nothing.
    int stored;
    int expectedCount;
    bool buttonShown;
    int keyAfter;
};

class NitroGrant : public ZelkGameControllerTest, public ::testing::WithParamInterface<GrantCase> {};

// A grant is used up by the run that takes it: the count moves into nosCount and the stored key
// drops to 0, so the next run does not receive it again.
TEST_P(NitroGrant, StoredRewardStartsTheRunWithExactlyThatManyCharges) {
    const GrantCase c = GetParam();
    store().setInt(Quorvath::store_keys::kNitroReward, c.stored);
    ZelkGameController& gc = load();
    w.step();
    EXPECT_EQ(gc.nosCount, c.expectedCount);
    EXPECT_EQ(active("GameCanvas/Nos"), c.buttonShown);
    // The count label is compared only when the button is shown; without a charge the test asks
    // nothing of its text.
    if (c.buttonShown) {
        EXPECT_EQ(text("GameCanvas/Nos/Icon/Count"), std::to_string(c.expectedCount));
    }
    // The fallback 99 tells a key that was written as 0 from one that was removed, since a missing
    // key would read back as 99.
    EXPECT_EQ(store().getInt(Quorvath::store_keys::kNitroReward, 99), c.keyAfter);
}

// The -1 case shows that a negative value is left in the store as it is, while the run starts with
// 0 charges and a hidden button.
INSTANTIATE_TEST_SUITE_P(ZelkGameController, NitroGrant,
                         ::testing::Values(GrantCase{5, 5, true, 0}, GrantCase{1, 1, true, 0},
                                           GrantCase{0, 0, false, 0}, GrantCase{-1, 0, false, -1}));

TEST_F(ZelkGameControllerTest, RocketAndMineGrantsShowTheirButtonsAndMountOneMissile) {
    store().setInt(Quorvath::store_keys::kRocketsReward, 2);
    store().setInt(Quorvath::store_keys::kMinesReward, 3);
    // The scene's 7 differs from the grant on purpose: adding the two would give 9 and keeping the
    // scene's count would give 7, so only replacement gives 2.
    ZelkGameController& gc = load({{"missileCount", 7}});
    w.step();
    EXPECT_EQ(gc.missileCount, 2) << "the grant replaces the scene's count";
    EXPECT_EQ(gc.mineCount, 3);
    EXPECT_EQ(text("GameCanvas/Missile/Icon/Count"), "2");
    EXPECT_EQ(text("GameCanvas/Mine/Icon/Count"), "3");
    EXPECT_TRUE(active("GameCanvas/Missile"));
    EXPECT_TRUE(active("GameCanvas/Mine"));
    EXPECT_EQ(store().getInt(Quorvath::store_keys::kRocketsReward, 99), 0);
    EXPECT_EQ(store().getInt(Quorvath::store_keys::kMinesReward, 99), 0);

    engine::SceneObject* player = w.rt().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    engine::SceneObject* mount = player->find("Body/Mount");
    ASSERT_NE(mount, nullptr);
    // Two rockets still mean one model on the car. The mount shows that a missile is loaded, and
    // the label carries the number.
    ASSERT_EQ(mount->childCount(), 1);
    EXPECT_EQ(mount->child(0)->name(), "Missile(Clone)");
}

// The first call shows the button and mounts the model. The second finds it already there and must
// only raise the count, or models would stack up on the same mount.
TEST_F(ZelkGameControllerTest, MissilePickedUpWhileShownAddsAChargeAndNoSecondModel) {
    ZelkGameController& gc = load({{"missileCount", 0}});
    w.step();
    gc.ActivateMissileButton();
    gc.ActivateMissileButton();
    EXPECT_EQ(gc.missileCount, 2);
    EXPECT_EQ(text("GameCanvas/Missile/Icon/Count"), "2");
    EXPECT_EQ(w.rt().findWithTag("Player")->find("Body/Mount")->childCount(), 1);
}

// The mount turns with the car, so a missile that simply took over its parent's rotation would
// point along the x axis after this 90 degree yaw. The expected forward of (0, 0, 1) means that it
// is given a world rotation of its own.
TEST_F(ZelkGameControllerTest, MissileMountedLevelWhateverTheCarsHeading) {
    ZelkGameController& gc = load();
    w.step();
    w.rt().findWithTag("Player")->transform().setEulerAngles({0, 90, 0});
    gc.ActivateMissileButton();
    engine::SceneObject* missile = w.rt().findWithTag("Player")->find("Body/Mount")->child(0);
    ASSERT_NE(missile, nullptr);
    const engine::Vec3 f = missile->transform().forward();
    EXPECT_NEAR(f.x, 0, 1e-5);
    EXPECT_NEAR(f.z, 1, 1e-5);
}

// Pickups reach the controller by operation name with a float argument, not by a direct call.
// Renaming either operation, or changing it so that it no longer accepts a float, breaks them
// without a compile error, and this test is what notices.
TEST_F(ZelkGameControllerTest, PickupMessagesReachTheChargeOperationsByName) {
    load();
    w.step();
    auto& controller = w.get("Controller");
    EXPECT_TRUE(w.rt().sendMessage(controller, "ActivateNosButton", 1.0f));
    EXPECT_TRUE(w.rt().sendMessage(controller, "ActivateMineButton", 1.0f));
    // The local variable controller hides the fixture's method of the same name, so the method
    // needs this-> here.
    EXPECT_EQ(this->controller().nosCount, 1);
    EXPECT_EQ(this->controller().mineCount, 1);
    EXPECT_EQ(text("GameCanvas/Nos/Icon/Count"), "1");
    EXPECT_TRUE(active("GameCanvas/Mine"));
}

TEST_F(ZelkGameControllerTest, ThreeEntriesRaiseTheRunCounterByThree) {
    // The counter is a static that outlives scene loads, so the test measures the rise from its
    // present value and does not assume that it starts at 0.
    const int before = Gen::gamePlayCounter;
    for (int i = 0; i < 3; ++i) {
        load();
        w.step();
    }
    EXPECT_EQ(Gen::gamePlayCounter, before + 3);
}

TEST_F(ZelkGameControllerTest, EntrySetsTimeScaleOneAndRainOnlyWhenItRains) {
    // A slowed clock stands for one left over from an earlier scene. Entry has to put it back to
    // 1, or the new run would begin at a tenth of its speed.
    w.rt().setTimeScale(0.1f);
    Gen::weather = 1;
    w.loadJson(R"({"objects": [{"name": "Rain", "active": false},
        {"name": "Controller", "components": [{"type": "ZelkGameController", "rainObj": "Rain"}]}]})");
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 1);
    EXPECT_TRUE(active("Rain"));

    // The second scene starts with its rain inactive too, so the check would fail if the weather
    // of the first load leaked into this one.
    Gen::weather = 0;
    w.loadJson(R"({"objects": [{"name": "Rain", "active": false},
        {"name": "Controller", "components": [{"type": "ZelkGameController", "rainObj": "Rain"}]}]})");
    EXPECT_FALSE(active("Rain")) << "dry weather leaves the rain as the scene has it";
}

// With a template shop the run starts during load(), before any frame: gameStarted, the car and
// its tag are all checked ahead of the first step. The canvases are checked after it.
TEST_F(ZelkGameControllerTest, GameFlowStartsWithTheGaragesCarTaggedPlayer) {
    ZelkGameController& gc = load();
    EXPECT_TRUE(gc.gameStarted);
    ASSERT_TRUE(gc.playerObject);
    EXPECT_EQ(gc.playerObject->object().name(), "TestCar(Clone)");
    EXPECT_EQ(gc.playerObject->object().tag(), "Player");
    w.step();
    EXPECT_FALSE(active("Shop")) << "the template shop is hidden before the first frame";
    EXPECT_TRUE(active("GameCanvas"));
    EXPECT_FALSE(active("PauseCanvas"));
    EXPECT_FALSE(active("GameOverCanvas"));
}

TEST_F(ZelkGameControllerTest, RunStartLogsTheThreeStartEventsInOrder) {
    Gen::playerName = "Monkey_0";
    load();
    const auto& events = analytics().events();
    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(events.size(), 3u);
    // The car is reported under its plain name, without the "(Clone)" that the spawned object
    // carries.
    EXPECT_EQ(events[0], (platform::AnalyticsEvent{"car_used", {{"car_name", "TestCar"}}}));
    EXPECT_EQ(events[1], (platform::AnalyticsEvent{"player_used", {{"player_name", "Monkey_0"}}}));
    EXPECT_EQ(events[2].name, "language_selected");
    // at() throws on a missing key, so its presence is asserted first. The code itself is only
    // required to be non-empty, not to be a certain language.
    ASSERT_EQ(events[2].params.count("language_code"), 1u);
    EXPECT_FALSE(events[2].params.at("language_code").empty());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, ZelkGameController::kStartGameLogLine));
}

TEST_F(ZelkGameControllerTest, RunStartSwitchesOnTheSpawnersOnItsOwnObject) {
    Json scene = raceScene({});
    // Index 0 of raceScene() is the controller object. If the fixture's order changed, the
    // spawners would land on another object and the lookups on "Controller" below would return
    // null.
    scene["objects"][0]["components"].push_back({{"type", "ZelkSpawnAroundObject"}});
    scene["objects"][0]["components"].push_back({{"type", "ZelkSpawnOnPoints"}});
    scene["objects"].push_back(
        {{"name", "Elsewhere"}, {"components", Json::array({Json{{"type", "ZelkSpawnOnPoints"}}})}});
    w.loadJson(scene.dump(), "Level 1");
    EXPECT_TRUE(w.get("Controller").getComponent<Quorvath::ZelkSpawnAroundObject>()->isSpawning);
    EXPECT_TRUE(w.get("Controller").getComponent<Quorvath::ZelkSpawnOnPoints>()->isSpawning);
    EXPECT_FALSE(w.get("Elsewhere").getComponent<Quorvath::ZelkSpawnOnPoints>()->isSpawning);
}

// The template shop is what sets off the automatic start. With the reference null there is no car,
// no coin timer and no analytics, and the two seconds of running show that none of them turns up
// later.
TEST_F(ZelkGameControllerTest, WithoutATemplateShopNoRunStarts) {
    ZelkGameController& gc = load({{"shopMenu", nullptr}});
    w.run(2);
    EXPECT_FALSE(gc.gameStarted);
    EXPECT_EQ(w.rt().findWithTag("Player"), nullptr);
    EXPECT_FALSE(gc.isInvoking("ScorePerSecond"));
    EXPECT_EQ(gc.score, 0);
    EXPECT_TRUE(analytics().events().empty());
}

// A car that cannot be loaded is logged as an error but does not stop the run. Code that uses
// playerObject must therefore cope with it being empty even when gameStarted is true.
TEST_F(ZelkGameControllerTest, MissingCarTemplateStillStartsTheRunWithoutACar) {
    Gen::carName = "NoSuchCar";
    w.rt().loadSceneFromJson("Level 1", raceScene({}));
    ZelkGameController& gc = controller();
    EXPECT_TRUE(gc.gameStarted);
    EXPECT_FALSE(gc.playerObject);
    EXPECT_EQ(analytics().events().size(), 3u);
    EXPECT_TRUE(gc.isInvoking("ScorePerSecond"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "NoSuchCar"));
    w.run(1.5);
    EXPECT_EQ(gc.score, 1) << "the coin timer runs without a car";
}

// Car names are looked up inside the car folder, and "../" would step out of it. The expected log
// text shows that the name itself is turned down, which is different from a lookup that finds
// nothing.
TEST_F(ZelkGameControllerTest, CarNameThatLeavesTheCarFolderIsRefused) {
    Gen::carName = "../Effects/Money Counter";
    w.rt().loadSceneFromJson("Level 1", raceScene({}));
    EXPECT_FALSE(controller().playerObject);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "not a valid resource name"));
}

TEST_F(ZelkGameControllerTest, ShopFlowTakesTheShopsCurrentCarAndWaitsForIt) {
    store().setInt("CurrentCar", 1);
    Json scene = raceScene({{"outlawFlag", false}});
    // Both entries use the same template, so the car's name cannot tell which one was picked; the
    // index in currentItem does. There must be two, or the stored CurrentCar of 1 would point past
    // the end.
    scene["objects"][1]["components"][0]["items"] =
        Json::array({Json{{"itemIcon", {{"template", "Cars/Prefabs/TestCar"}}}, {"lockState", 1}},
                     Json{{"itemIcon", {{"template", "Cars/Prefabs/TestCar"}}}, {"lockState", 1}}});
    w.loadJson(scene.dump(), "Level 1");
    ZelkGameController& gc = controller();
    EXPECT_EQ(w.get("Shop").getComponent<Quorvath::ZelkShop>()->currentItem, 1);
    EXPECT_FALSE(gc.gameStarted);
    ASSERT_TRUE(gc.playerObject);
    // Until StartGame() replaces it with a clone, playerObject refers to the template. A change
    // made through it before that point would alter the template and not a car in the scene.
    EXPECT_EQ(gc.playerObject->object().name(), "TestCar") << "the template itself until the run starts";
    w.step();
    EXPECT_FALSE(active("GameCanvas")) << "the shop's flow hides the in-race UI until the run starts";

    gc.StartGame();
    EXPECT_TRUE(gc.gameStarted);
    EXPECT_EQ(gc.playerObject->object().name(), "TestCar(Clone)");
    EXPECT_TRUE(active("GameCanvas"));
}

TEST_F(ZelkGameControllerTest, EachRaceSceneKeepsItsOwnHighScore) {
    // The store key is the scene name followed by "HighScore". Both scenes have a value here, so
    // reading the wrong key would give 99 and not merely 0.
    store().setInt("Level 1HighScore", 99);
    store().setInt("Level 2HighScore", 40);
    ZelkGameController& gc = load({}, "Level 2");
    w.step();
    EXPECT_EQ(gc.highScore, 40);
}

// ---- steering -------------------------------------------------------------------------------------

struct TouchCase {
    // Pointer column in pixels. The direction is -1 for left, 1 for right and 0 when nothing is
    // held.
    float x;
    bool held;
    float direction;
};

class TouchSteering : public ZelkGameControllerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchSteering, TouchOnTheLeftOrRightHalfSteers) {
    const TouchCase c = GetParam();
    ZelkGameController& gc = load({{"startDelay", 0}});
    input().setMobilePlatform(true);
    input().setPointer({c.x, 300}, c.held);
    // A startDelay of 0 is needed here: with a longer one the controller would still be ignoring
    // input after these two frames.
    w.step(2);
    EXPECT_FLOAT_EQ(gc.playerDirection, c.direction);
}

// The screen is 1080 wide: 540 is exactly the middle column.
INSTANTIATE_TEST_SUITE_P(ZelkGameController, TouchSteering,
                         ::testing::Values(TouchCase{540, true, -1}, TouchCase{540.5f, true, 1}, TouchCase{0, true, -1},
                                           TouchCase{1079, true, 1}, TouchCase{900, false, 0}));

TEST_F(ZelkGameControllerTest, GameFlowHidesTheSteeringWheelBeforeTheFirstFrame) {
    input().setMobilePlatform(true);
    load({{"steeringWheel", "GameCanvas/SteeringWheel"}});
    w.step();
    EXPECT_FALSE(active("GameCanvas/SteeringWheel"));
}

TEST_F(ZelkGameControllerTest, SteeringWheelFollowsTheSliderAndSnapsBackOnRelease) {
    ZelkGameController& gc = load({{"startDelay", 0}, {"steeringWheel", "GameCanvas/SteeringWheel"}});
    input().setMobilePlatform(true);
    // The run start hides the wheel by the end of the first frame, so the test steps once before
    // showing it again. Shown any earlier, it could be hidden again before it is used.
    w.step();
    w.get("GameCanvas/SteeringWheel").setActive(true);
    auto* slider = w.get("GameCanvas/SteeringWheel").getComponent<engine::Slider>();
    slider->setValue(0.6f);
    // This touch is on the left half, which would steer to -1 without a wheel. Getting 0.6 proves
    // that the visible wheel's slider takes the place of the half-screen rule.
    input().setPointer({100, 100}, true);
    w.step();
    EXPECT_FLOAT_EQ(gc.playerDirection, 0.6f);
    // A slider value of 0.6 turns the wheel by -60 degrees, which eulerAngles() reports as 300.
    EXPECT_NEAR(w.get("GameCanvas/SteeringWheel/Wheel").transform().eulerAngles().z, 300, 1e-3);

    input().setPointer({100, 100}, false);
    w.step();
    EXPECT_FLOAT_EQ(gc.playerDirection, 0);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_NEAR(w.get("GameCanvas/SteeringWheel/Wheel").transform().eulerAngles().z, 0, 1e-3);
}

TEST_F(ZelkGameControllerTest, OffMobileTheHorizontalAxisSteers) {
    ZelkGameController& gc = load({{"startDelay", 0}});
    input().setAxis("Horizontal", -1);
    w.run(1);
    EXPECT_FLOAT_EQ(gc.playerDirection, -1);
}

TEST_F(ZelkGameControllerTest, DirectionalControlsWriteTheTargetWithTheHeightDoubled) {
    ZelkGameController& gc = load({{"startDelay", 0}, {"directionalControls", true}});
    w.step();
    // The car copies its chase target's position into the same field every frame; with its own
    // frame step off, what the controller writes stays readable.
    gc.playerObject->setEnabled(false);
    gc.playerObject->transform().setPosition({2, 3, 4});
    input().setAxis("Horizontal", 1);
    input().setAxis("Vertical", -1);
    w.run(1);
    const engine::Vec3 p = gc.playerObject->transform().position();
    const engine::Vec3 t = gc.playerObject->targetPosition;
    // With the car at (2, 3, 4), Horizontal 1 and Vertical -1, the target is (2 + 5, 3 + 3, 4 - 5)
    // = (7, 6, -1). Each axis moves the target by up to 5 units from the car, and the height is
    // the car's own added to itself.
    EXPECT_NEAR(t.x, p.x + 5, 1e-4);
    EXPECT_NEAR(t.y, p.y + p.y, 1e-4);
    EXPECT_NEAR(t.z, p.z - 5, 1e-4);
    EXPECT_FLOAT_EQ(gc.playerDirection, 0) << "the steering value is left alone";
}

// The first checks fall at 0.5 s, inside the delay, where both a held touch and the pause key must
// do nothing. The total of 1.1 s is just past it, and the same touch, still held, then steers
// right.
TEST_F(ZelkGameControllerTest, NothingSteersOrPausesDuringTheStartDelay) {
    ZelkGameController& gc = load({{"startDelay", 1}});
    input().setMobilePlatform(true);
    input().setPointer({1000, 300}, true);
    input().pressButton("Cancel");
    w.run(0.5);
    EXPECT_FLOAT_EQ(gc.playerDirection, 0);
    EXPECT_FALSE(gc.isPaused);
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 1);
    w.run(0.6);
    EXPECT_FLOAT_EQ(gc.playerDirection, 1);
}

TEST_F(ZelkGameControllerTest, NothingSteersBeforeTheRunStarts) {
    // The delay is 0 so that only the missing run can keep the axis from steering.
    ZelkGameController& gc = load({{"shopMenu", nullptr}, {"startDelay", 0}});
    input().setAxis("Horizontal", 1);
    w.run(1);
    EXPECT_FLOAT_EQ(gc.playerDirection, 0);
}

// ---- camera and ground follow -------------------------------------------------------------------

TEST_F(ZelkGameControllerTest, CameraRigTurnsFrom350To10ThroughZero) {
    // cameraRotate 30 at 60 frames a second closes half the gap each frame.
    ZelkGameController& gc = load({{"cameraRotate", 30}});
    gc.playerObject->transform().setEulerAngles({0, 10, 0});
    engine::Transform& rig = w.get("CameraRig").transform();
    std::vector<float> yaws;
    for (int i = 0; i < 10; ++i) {
        w.step();
        yaws.push_back(rig.eulerAngles().y);
    }
    // The rig starts at 350 and the car faces 10, a gap of 20 degrees through zero. Half of it is
    // closed in the first frame, giving 360, which fmod folds to 0.
    EXPECT_NEAR(std::fmod(yaws[0], 360.0f), 0, 1e-3);
    // A rig that blended the plain numbers from 350 down to 10 would swing back through 180; any
    // yaw between 10 and 350 gives that away.
    for (float y : yaws) EXPECT_TRUE(y <= 10.001f || y >= 349.999f) << "rig passed through " << y;
    // Halving the gap ten times leaves 20 / 1024, about 0.02 degrees, which is inside the
    // tolerance of 0.05.
    EXPECT_NEAR(yaws.back(), 10, 0.05);
    EXPECT_NEAR(rig.eulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(rig.eulerAngles().z, 0, 1e-3);
}

TEST_F(ZelkGameControllerTest, WithoutCameraRotateTheRigOnlyFollowsThePosition) {
    ZelkGameController& gc = load({{"cameraRotate", 0}});
    gc.playerObject->transform().setPosition({5, 0, 7});
    gc.playerObject->transform().setEulerAngles({0, 10, 0});
    w.step();
    const engine::Vec3 p = w.get("CameraRig").transform().position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.z, 7, 1e-4);
    // The yaw stays at the 350 the rig starts with although the car faces 10, so position and
    // rotation are followed separately.
    EXPECT_NEAR(w.get("CameraRig").transform().eulerAngles().y, 350, 1e-3);
}

TEST_F(ZelkGameControllerTest, GroundFollowsTheCarAndScrollsItsOwnMaterial) {
    // The scene refers to this material by its path, so it is registered before the scene is
    // loaded.
    w.rt().resources().addJson("Test/Road", Json::parse(R"({"kind": "material", "textures": {"_MainTex": null}})"));
    Json scene = raceScene({{"groundObject", "Ground"}});
    scene["objects"].push_back(
        {{"name", "Ground"},
         {"components", Json::array({Json{{"type", "MeshRenderer"}, {"sharedMaterials", {"Test/Road"}}}})}});
    w.loadJson(scene.dump(), "Level 1");
    ZelkGameController& gc = controller();
    // With its own frame step off the car stays at (10, 0, 20), which keeps the expected ground
    // position and texture offset exact.
    gc.playerObject->setEnabled(false);
    gc.playerObject->transform().setPosition({10, 0, 20});
    w.step();
    auto* renderer = w.get("Ground").getComponent<engine::MeshRenderer>();
    const engine::Vec3 p = w.get("Ground").transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 20, 1e-4);
    const engine::Vec2 offset = renderer->material()->getTextureOffset("_MainTex");
    // The texture scrolls by -0.4 of the car's position: 10 x -0.4 = -4 from x, and 20 x -0.4 = -8
    // from z.
    EXPECT_NEAR(offset.x, -4, 1e-4);
    EXPECT_NEAR(offset.y, -8, 1e-4);
    EXPECT_EQ(renderer->sharedMaterial()->getTextureOffset("_MainTex"), engine::Vec2(0, 0))
        << "the shared road is untouched";
}

// ---- score, health, pause -------------------------------------------------------------------------

TEST_F(ZelkGameControllerTest, ChangeScoreAddsAndShowsAndFreezesAfterTheDriversDeath) {
    ZelkGameController& gc = load({{"score", 20}, {"scorePerSecond", 0}});
    Gen::GameMode = 1;
    // No frame is stepped in this test, so the coin timer cannot fire and the score changes
    // through these calls alone: 20 - 5 = 15, then the 100 is ignored once playerDieFlag is set.
    gc.ChangeScore(-5);
    EXPECT_EQ(gc.score, 15);
    EXPECT_EQ(text("GameCanvas/Score"), "15");
    Gen::playerDieFlag = true;
    gc.ChangeScore(100);
    EXPECT_EQ(gc.score, 15);
}

// Signed overflow is undefined in C++, so the sum has to be limited before it is stored in an int.
// Only operands of the same sign can pass a limit; kMax + kMin is an ordinary sum and gives -1.
TEST_F(ZelkGameControllerTest, ChangeScoreStopsAtTheIntLimitsInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int score;
        int change;
        int expected;
    };
    const Case cases[] = {
        {0, kMax, kMax},  {10, kMax, kMax}, {kMax, 1, kMax}, {-10, kMin, kMin},
        {kMin, -1, kMin}, {kMax, kMin, -1}, {5, -3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " + " << c.change);
        ZelkGameController& gc = load({{"score", c.score}, {"scorePerSecond", 0}});
        gc.ChangeScore(c.change);
        EXPECT_EQ(gc.score, c.expected);
        EXPECT_EQ(text("GameCanvas/Score"), std::to_string(c.expected));
    }
}

TEST_F(ZelkGameControllerTest, ScorePerSecondStopsAtTheTop) {
    ZelkGameController& gc = load({{"score", std::numeric_limits<int>::max() - 1}, {"scorePerSecond", 5}});
    Gen::GameMode = 1;  // missions runs keep the scene's rate
    // The tick is called directly, without waiting for the timer. Starting one below the maximum,
    // the first call has room for only 1 of its 5 coins and the second has none.
    gc.ScorePerSecond();
    EXPECT_EQ(gc.score, std::numeric_limits<int>::max());
    gc.ScorePerSecond();
    EXPECT_EQ(gc.score, std::numeric_limits<int>::max());
}

TEST_F(ZelkGameControllerTest, ScoreTextPlaysItsAnimationOnEveryChange) {
    w.rt().resources().addJson("Test/Pulse", Json::parse(R"({"kind": "animclip", "length": 0.3})"));
    Json scene = raceScene({});
    // In raceScene() object 5 is GameCanvas and its first child is Score; the animation is added
    // there because the score text is what should pulse.
    scene["objects"][5]["children"][0]["components"].push_back(
        {{"type", "Animation"}, {"defaultClip", "Test/Pulse"}, {"playAutomatically", false}});
    w.loadJson(scene.dump(), "Level 1");
    auto* animation = w.get("GameCanvas/Score").getComponent<engine::Animation>();
    // Half a second is longer than the 0.3 s clip, so anything played at scene entry has ended,
    // and shorter than the 1 s before the first coin, which would start the animation itself.
    w.run(0.5);
    EXPECT_FALSE(animation->isPlaying());
    controller().ChangeScore(3);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(ZelkGameControllerTest, PickupCoinMessageCarriesAFloatThatCountsWhole) {
    ZelkGameController& gc = load();
    // The fraction is cut off, not rounded: 100.7 pays 100, where rounding would pay 101.
    EXPECT_TRUE(w.rt().sendMessage(w.get("Controller"), "ChangeScore", 100.7f));
    EXPECT_EQ(gc.score, 100);
}

TEST_F(ZelkGameControllerTest, ChangeHealthGoesToThePlayerCar) {
    ZelkGameController& gc = load();
    w.step();
    const float before = gc.playerObject->health;
    EXPECT_TRUE(w.rt().sendMessage(w.get("Controller"), "ChangeHealth", -3.0f));
    EXPECT_FLOAT_EQ(gc.playerObject->health, before - 3);

    Gen::carName = "NoSuchCar";
    w.rt().loadSceneFromJson("Level 1", raceScene({}));
    // The scene was loaded again, so the controller is fetched anew; gc still refers to the one
    // from the first scene.
    controller().ChangeHealth(-3);  // no car: nothing happens
}

TEST_F(ZelkGameControllerTest, PauseKeyPausesAndResumes) {
    ZelkGameController& gc = load({{"startDelay", 0}});
    w.step();
    input().pressButton("Cancel");
    w.step();
    EXPECT_TRUE(gc.isPaused);
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 0);
    EXPECT_TRUE(active("PauseCanvas"));
    EXPECT_FALSE(active("GameCanvas"));

    // Time scale is 0 during these frames. The key that resumes must be read even though no game
    // time passes, or a paused run could never be left with it.
    w.step(2);
    input().pressButton("Cancel");
    w.step();
    EXPECT_FALSE(gc.isPaused);
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 1);
    EXPECT_FALSE(active("PauseCanvas"));
    EXPECT_TRUE(active("GameCanvas"));
}

// The argument decides whether the menu is shown. With false the game still counts as paused and
// time stops, but both canvases stay as they were during play.
TEST_F(ZelkGameControllerTest, PauseFromAButtonWithoutTheMenuOnlyStopsTime) {
    ZelkGameController& gc = load();
    w.step();
    EXPECT_TRUE(w.rt().sendMessage(w.get("Controller"), "Pause", false));
    EXPECT_TRUE(gc.isPaused);
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 0);
    EXPECT_FALSE(active("PauseCanvas"));
    EXPECT_TRUE(active("GameCanvas"));
    EXPECT_TRUE(w.rt().sendMessage(w.get("Controller"), "Unpause"));
    EXPECT_FLOAT_EQ(w.rt().time().timeScale, 1);
}

}  // namespace
}  // namespace race_test
