// Run controller: the nitro, mine and missile buttons, and the wings entry.
#include <gtest/gtest.h>

#include "ZelkGameControllerFixture.hpp"
#include "engine/base/Json.hpp"
#include "engine/math/Euler.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/street/FlyManager.hpp"
#include "game/street/MissileManager.hpp"

namespace race_test {
namespace {

using Quorvath::ZelkCar;

// Only counts the shots. It does not launch or remove a model, so a fired missile's model stays on
// the car's mount, and the child counts below include it.
class FakeMissile : public Quorvath::MissileManager {
public:
    int fired = 0;
    void FireMissile() override { ++fired; }
};

// Counts the requests without starting a flight, so a second one is visible even where a real
// flight would still be running.
class FakeWings : public Quorvath::FlyManager {
public:
    int flights = 0;
    void InstantiateAndScaleWings() override { ++flights; }
};

class PowerUpTest : public ZelkGameControllerTest {
protected:
    void SetUp() override {
        ZelkGameControllerTest::SetUp();
        // Both managers are reached through static instances. They are cleared here so that a test
        // which creates none really meets the case without a manager.
        Quorvath::MissileManager::instance.reset();
        Quorvath::FlyManager::instance.reset();
        w.rt().resources().addJson("Test/Mine",
                                   Json::parse(R"({"kind": "template", "object": {"name": "Mine", "tag": "Mine"}})"));
    }
    void TearDown() override {
        Quorvath::MissileManager::instance.reset();
        Quorvath::FlyManager::instance.reset();
        // The base class goes last, the reverse of SetUp.
        ZelkGameControllerTest::TearDown();
    }
    ZelkGameController& loadRun(const Json& fields = Json::object()) {
        // Adds the mine template to the defaults; a test's own fields are applied after it and can
        // replace it.
        Json f = {{"mineObestacle", {{"template", "Test/Mine"}}}};
        for (auto it = fields.begin(); it != fields.end(); ++it) f[it.key()] = it.value();
        ZelkGameController& gc = load(f);
        // Tests use car() and mount() after this frame. Both need the car spawned by the
        // controller and do not check for it.
        w.step();
        return gc;
    }
    ZelkCar& car() { return *controller().playerObject; }
    engine::SceneObject& mount() { return w.get("TestCar(Clone)/Body/Mount"); }
    FakeMissile& missile() {
        auto& m = w.rt().createObject("Missile").addComponent<FakeMissile>();
        Quorvath::MissileManager::instance = &m;
        return m;
    }
    // Counts Info lines whose whole text is equal, each match adding 1, so a test can tell one
    // line from two.
    int infoLines(const std::string& text) {
        int n = 0;
        for (const auto& l : w.log().lines()) n += l.level == engine::LogLevel::Info && l.text == text;
        return n;
    }
};

// ---- nitro ---------------------------------------------------------------------------------------

TEST_F(PowerUpTest, TwoNitroPressesHalfASecondApartStackAndUnwindEachAfterTwoSeconds) {
    ZelkGameController& gc = loadRun();
    gc.ActivateNosButton();
    gc.ActivateNosButton();
    // The template's speed is 0, and doubling that would show nothing.
    car().speed = 10;

    gc.NosButtonClicked();
    EXPECT_FLOAT_EQ(car().speed, 20);
    EXPECT_EQ(text("GameCanvas/Nos/Icon/Count"), "1");
    EXPECT_TRUE(active("GameCanvas/Nos"));

    w.step(30);  // 0.5 s
    gc.NosButtonClicked();
    EXPECT_FLOAT_EQ(car().speed, 40);
    EXPECT_EQ(gc.nosCount, 0);
    EXPECT_EQ(text("GameCanvas/Nos/Icon/Count"), "0");
    EXPECT_FALSE(active("GameCanvas/Nos")) << "the last charge hides the button";

    // The first boost ends 120 frames after its press and the second at frame 150. The steps stop
    // just before and just after each: frames 119 and 121, then 149 and 151. Each end halves the
    // speed once, 40 to 20 to 10.
    w.step(89);  // 1.983 s after the first press
    EXPECT_FLOAT_EQ(car().speed, 40);
    w.step(2);  // 2.017 s
    EXPECT_FLOAT_EQ(car().speed, 20);
    w.step(28);  // 2.483 s
    EXPECT_FLOAT_EQ(car().speed, 20);
    w.step(2);  // 2.517 s
    EXPECT_FLOAT_EQ(car().speed, 10);
    // Two more seconds show that no further halving is left over.
    w.step(120);
    EXPECT_FLOAT_EQ(car().speed, 10);
}

TEST_F(PowerUpTest, NitroCountsGameTime) {
    ZelkGameController& gc = loadRun();
    gc.ActivateNosButton();
    car().speed = 10;
    gc.NosButtonClicked();
    gc.Pause(true);
    // The pause lasts longer than the whole two-second boost, so a timer running in real time
    // would have ended it here.
    w.run(5);
    EXPECT_FLOAT_EQ(car().speed, 20) << "paused time does not count";
    gc.Unpause();
    w.run(2.05);
    EXPECT_FLOAT_EQ(car().speed, 10);
}

TEST_F(PowerUpTest, NitroHalvesWhateverTheSpeedIsByThen) {
    ZelkGameController& gc = loadRun();
    gc.ActivateNosButton();
    car().speed = 10;
    gc.NosButtonClicked();
    // The end of the boost halves the present speed, 1 to 0.5. It does not restore the 10 from
    // before the press, which would speed up a car that was slowed in the meantime.
    car().speed = 1;  // the driver's death slows everyone
    w.run(2.05);
    EXPECT_FLOAT_EQ(car().speed, 0.5f);
}

// ---- mines ----------------------------------------------------------------------------------------

TEST_F(PowerUpTest, MinesDropOnTheStreetUnderTheCarAndTheLastOneHidesTheButton) {
    ZelkGameController& gc = loadRun();
    gc.ActivateMineButton();
    gc.ActivateMineButton();
    engine::SceneObject& player = *w.rt().findWithTag("Player");
    // Height and rotation are both set away from zero, so a mine that copied them from the car
    // would be noticed.
    player.transform().setPosition({3, 2, 7});
    player.transform().setEulerAngles({0, 90, 0});

    gc.MinButtonClicked();
    EXPECT_EQ(gc.mineCount, 1);
    EXPECT_EQ(text("GameCanvas/Mine/Icon/Count"), "1");
    EXPECT_TRUE(active("GameCanvas/Mine"));
    engine::SceneObject* mine = w.rt().findByName("Mine(Clone)");
    ASSERT_NE(mine, nullptr);
    const engine::Vec3 p = mine->transform().position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 0) << "height 0, not the car's";
    EXPECT_FLOAT_EQ(p.z, 7);
    EXPECT_NEAR(mine->transform().eulerAngles().y, 0, 1e-4) << "no rotation";
    // Without a parent the mine stays on the street when the car drives on.
    EXPECT_EQ(mine->parent(), nullptr);

    gc.MinButtonClicked();
    EXPECT_EQ(gc.mineCount, 0);
    EXPECT_EQ(text("GameCanvas/Mine/Icon/Count"), "0");
    EXPECT_FALSE(active("GameCanvas/Mine"));
    EXPECT_EQ(w.rt().findAllWithTag("Mine").size(), 2u);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST_F(PowerUpTest, AMineWithoutAPlayerIsAnErrorLineAndStillSpendsTheCharge) {
    ZelkGameController& gc = loadRun();
    gc.ActivateMineButton();
    // Changing the tag hides the car from a search by tag while the object itself still exists.
    // The failed drop must still count down and hide the button.
    w.rt().findWithTag("Player")->setTag("Untagged");
    gc.MinButtonClicked();
    EXPECT_EQ(gc.mineCount, 0);
    EXPECT_FALSE(active("GameCanvas/Mine"));
    EXPECT_EQ(w.rt().findByName("Mine(Clone)"), nullptr);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "drop the mine"));
}

// ---- missiles -------------------------------------------------------------------------------------

TEST_F(PowerUpTest, FiringWithTwoChargesLaunchesOneAndMountsTheNext) {
    ZelkGameController& gc = loadRun();
    FakeMissile& m = missile();
    gc.ActivateMissileButton();
    gc.ActivateMissileButton();
    // Two charges, but just one model on the mount: the second charge only raises the count.
    ASSERT_EQ(mount().childCount(), 1);

    gc.MissileButtonClicked();
    EXPECT_EQ(m.fired, 1);
    EXPECT_EQ(gc.missileCount, 1);
    EXPECT_EQ(text("GameCanvas/Missile/Icon/Count"), "1");
    EXPECT_TRUE(active("GameCanvas/Missile"));
    EXPECT_EQ(infoLines(ZelkGameController::kMissileButtonClickedLogLine), 1);
    // One model is left from the shot, because the fake does not take it away, and one is newly
    // mounted for the remaining charge.
    EXPECT_EQ(mount().childCount(), 2) << "a new model for the next shot";

    gc.MissileButtonClicked();
    EXPECT_EQ(m.fired, 2);
    EXPECT_EQ(gc.missileCount, 0);
    EXPECT_EQ(text("GameCanvas/Missile/Icon/Count"), "0");
    EXPECT_FALSE(active("GameCanvas/Missile"));
    EXPECT_EQ(infoLines(ZelkGameController::kMissileButtonClickedLogLine), 1) << "the last shot mounts nothing";
    EXPECT_EQ(mount().childCount(), 2);
}

TEST_F(PowerUpTest, WithoutAMissileTheShotIsSkippedWithAWarning) {
    ZelkGameController& gc = loadRun();
    gc.ActivateMissileButton();
    gc.MissileButtonClicked();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "MissileManager missing"));
    EXPECT_EQ(gc.missileCount, 0);
    EXPECT_FALSE(active("GameCanvas/Missile"));
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST_F(PowerUpTest, AfterTheBailOutTheMissileButtonIsHiddenWithItsCount) {
    ZelkGameController& gc = loadRun();
    gc.ActivateMissileButton();
    gc.ActivateMissileButton();
    gc.DeActivateMissileButton();
    EXPECT_FALSE(active("GameCanvas/Missile"));
    // Hiding the button does not spend the charges: both are still counted.
    EXPECT_EQ(gc.missileCount, 2);
}

// ---- wings ------------------------------------------------------------------------------------------

TEST_F(PowerUpTest, WingsGoToTheFlyManager) {
    ZelkGameController& gc = loadRun();
    auto& wings = w.rt().findWithTag("Player")->addComponent<FakeWings>();
    Quorvath::FlyManager::instance = &wings;
    gc.ActivateWings();
    gc.ActivateWings();
    // The controller passes both requests on and does not filter the second one.
    EXPECT_EQ(wings.flights, 2) << "a running flight ignores the second itself";
}

TEST_F(PowerUpTest, WingsWithoutAFlyManagerAreSkippedWithAWarning) {
    ZelkGameController& gc = loadRun();
    gc.ActivateWings();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "FlyManager missing"));
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

// ---- by name -----------------------------------------------------------------------------------------

TEST_F(PowerUpTest, TheButtonsAndTheBailOutReachThePowerUpsByName) {
    ZelkGameController& gc = loadRun();
    FakeMissile& m = missile();
    engine::SceneObject& controllerObject = w.get("Controller");
    // The activation messages carry a float, although the tests above call the same methods
    // without an argument; both forms have to work. The missile is charged twice, so one shot
    // leaves a count of 1 and a visible button for the bail-out to hide.
    for (const char* name :
         {"ActivateNosButton", "ActivateMineButton", "ActivateMissileButton", "ActivateMissileButton"})
        ASSERT_TRUE(w.rt().sendMessage(controllerObject, name, 1.0f)) << name;
    for (const char* name : {"NosButtonClicked", "MinButtonClicked", "MissileButtonClicked"})
        EXPECT_TRUE(w.rt().sendMessage(controllerObject, name)) << name;
    EXPECT_EQ(gc.nosCount, 0);
    EXPECT_EQ(gc.mineCount, 0);
    EXPECT_EQ(gc.missileCount, 1);
    EXPECT_EQ(m.fired, 1);
    EXPECT_TRUE(w.rt().sendMessage(controllerObject, "DeActivateMissileButton"));
    EXPECT_FALSE(active("GameCanvas/Missile"));
    // There is no fly manager here, yet the message still counts as delivered, because the
    // controller does have the method.
    EXPECT_TRUE(w.rt().sendMessage(controllerObject, "ActivateWings", 0.0f));
}

}  // namespace
}  // namespace race_test
