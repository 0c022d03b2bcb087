/*
 * Builds a small race scene as JSON, loads it into a simulated world and lets tests drive the run
 * controller with messages, input and stored values. A test sets its stored values and static run
 * state first, then calls load(), which merges its controller fields over the scene's defaults.
 * Templates and sounds are registered in SetUp, before a scene exists, because the scene and the
 * controller refer to them by path. Run state such as the car name and game mode sits in statics
 * shared by the whole process, so it is reset on both sides of a test. The fake menu and ad
 * service record the calls they receive in place of showing anything.
 */
#pragma once
// A small race scene around the run controller: the hidden template shop, canvases with the
// game-over layout, power-up buttons with their count labels, a camera rig, a sound object and
// a plain test car under "Cars/Prefabs/".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveCountingStore.hpp"
#include "engine/audio/AudioEvents.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/GameOverMissionsMenuManager.hpp"
#include "game/race/CarDistanceCalculator.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/shell/ProcessState.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"
#include "support/TestWorld.hpp"

namespace race_test {

using engine::Json;
using Quorvath::Gen;
using Quorvath::ZelkGameController;

inline Json label(const std::string& name, const std::string& text = "") {
    return Json{{"name", name}, {"components", Json::array({Json{{"type", "Text"}, {"text", text}}})}};
}

// A hidden power-up button; its count label is the first child of its first child.
inline Json powerUpButton(const std::string& name) {
    return Json{{"name", name},
                {"active", false},
                {"children", Json::array({Json{{"name", "Icon"}, {"children", Json::array({label("Count")})}}})}};
}

// The controller's string fields are object paths into the scene returned below, for example
// "GameCanvas/Nos" is the button Nos under GameCanvas. Renaming an object here means changing the
// field and the paths in the tests with it.
inline Json raceScene(const Json& controllerFields) {
    Json controller = {{"type", "ZelkGameController"},
                       {"outlawFlag", true},
                       {"shopMenu", "Shop"},
                       {"cameraHolder", "CameraRig"},
                       {"scoreText", "GameCanvas/Score"},
                       {"gameCanvas", "GameCanvas"},
                       {"pauseCanvas", "PauseCanvas"},
                       {"gameOverCanvas", "GameOverCanvas"},
                       {"nosButton", "GameCanvas/Nos"},
                       {"mineButton", "GameCanvas/Mine"},
                       {"missileButton", "GameCanvas/Missile"},
                       {"missileObestacle", {{"template", "Test/Missile"}}},
                       {"soundGameOver", "Test/Game Over"},
                       {"mainMenuLevelName", "Main Menu"}};
    // Fields from the test win over the defaults with the same key, null included: {"shopMenu",
    // nullptr} gives a run without a shop. The merge covers top-level keys only, so a nested value
    // is replaced whole.
    for (auto it = controllerFields.begin(); it != controllerFields.end(); ++it) controller[it.key()] = it.value();

    // "Free Mode Menu 2" starts hidden and "Free Mode Menu 1" shown, so a test can see the collect
    // swap them.
    Json gameOverBase = {
        {"name", "Base"},
        {"children",
         Json::array({
             Json{{"name", "Free Mode Menu 1"},
                  {"children",
                   Json::array({Json{{"name", "Current Coins Icon"}, {"children", Json::array({label("Text")})}}})}},
             Json{{"name", "Game Over Missions Menu 1"},
                  {"children",
                   Json::array({Json{{"name", "Current Coins Icon"}, {"children", Json::array({label("Text")})}}})}},
             Json{{"name", "Free Mode Menu 2"},
                  {"active", false},
                  {"children", Json::array({label("Current Distance Text"), label("High Distance Text")})}},
             Json{{"name", "Coins BG"}, {"children", Json::array({label("Coins Text")})}},
         })}};
    // "First" is there as a sibling that must stay visible when missions mode hides "Free Mode
    // Panel".
    Json panels = {{"name", "Panels"},
                   {"children", Json::array({Json{{"name", "First"}}, Json{{"name", "Free Mode Panel"}}})}};

    Json wheel = {{"name", "SteeringWheel"},
                  {"components", Json::array({Json{{"type", "Slider"}, {"minValue", -1}, {"maxValue", 1}}})},
                  {"children", Json::array({Json{{"name", "Wheel"}}})}};

    return Json{{"objects",
                 Json::array({
                     Json{{"name", "Controller"}, {"tag", "GameController"}, {"components", Json::array({controller})}},
                     Json{{"name", "Shop"}, {"components", Json::array({Json{{"type", "ZelkShop"}}})}},
                     Json{{"name", "Probe"}, {"components", Json::array({Json{{"type", "ReflectionProbeFollower"}}})}},
                     Json{{"name", "CameraRig"}, {"rotation", {0, 350, 0}}},
                     Json{{"name", "Sound"},
                          {"tag", "Sound"},
                          {"components", Json::array({Json{{"type", "AudioSource"}, {"playOnAwake", false}}})}},
                     Json{{"name", "GameCanvas"},
                          {"children", Json::array({label("Score"), powerUpButton("Nos"), powerUpButton("Mine"),
                                                    powerUpButton("Missile"), wheel})}},
                     Json{{"name", "PauseCanvas"}},
                     Json{{"name", "GameOverCanvas"}, {"children", Json::array({gameOverBase, panels})}},
                 })}};
}

// Stand-in for the missions end-of-run screen: shows the run's coins plus a level reward.
class FakeMissionsMenu : public Quorvath::GameOverMissionsMenuManager {
public:
    // Keeps the menu's figure apart from the run's coins: a score of 30 shows as 80.
    int reward = 50;
    int shows = 0;
    int refreshes = 0;
    // A stand-in: the real screen's set-up does not run.
    void created() override {}
    void start() override {}
    // Each show works currentScore out again from the controller's score, overwriting whatever was
    // added to it in between. The tests for a second "GameOver" depend on this: a granted 430
    // drops back to 80 unless the controller restores it.
    void ShowGameOverMenu() override {
        ++shows;
        auto* controller = runtime().findObjectOfType<ZelkGameController>();
        currentScore = (controller ? controller->score : 0) + reward;
    }
    void UpdateCurrentScoreAfterRewarddedVideo() override { ++refreshes; }
};

class FakeAds : public Quorvath::AdsManager {
public:
    // -1 means no ad was asked for; 0 cannot mean that, since a run without coins asks for an ad
    // worth 0.
    int requested = -1;
    void ShowRewardedAd(int amount) override { requested = amount; }
};

class ZelkGameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetStatics();
        analytics_ = dynamic_cast<platform::SimulatedAnalytics*>(w.rt().service<platform::Analytics>());
        // An analytics service that is absent or of another type is replaced by a simulated one,
        // so analytics() can hand out a reference without a check. The runtime owns the service;
        // this pointer only borrows it.
        if (!analytics_)
            analytics_ = &static_cast<platform::SimulatedAnalytics&>(
                w.rt().addService<platform::Analytics>(std::make_unique<platform::SimulatedAnalytics>()));
        auto& res = w.rt().resources();
        // The car stands still with drifting and chasing off, so a change of speed in a test comes
        // from what the test does. "Body" with its child "Mount" is where the missile tests look
        // for mounted models.
        res.addJson("Cars/Prefabs/TestCar", Json::parse(R"({"kind": "template", "object": {"name": "TestCar",
                        "components": [{"type": "ZelkCar", "speed": 0, "health": 10, "driftEffectFlag": false,
                                        "chaseOtherCars": false, "wheels": []}],
                        "children": [{"name": "Base"}, {"name": "Body", "children": [{"name": "Mount"}]}]}})"));
        res.addJson("Test/Missile", Json::parse(R"({"kind": "template", "object": {"name": "Missile"}})"));
        res.addJson("Test/Game Over", Json::parse(R"({"kind": "audio", "length": 1})"));
        res.addJson(ZelkGameController::kMoneyCounterPath,
                    Json::parse(R"({"kind": "template", "object": {"name": "Money Counter",
                        "components": [{"type": "AudioSource", "playOnAwake": false}]}})"));
        res.addJson(ZelkGameController::kCashRegisterPath, Json::parse(R"({"kind": "audio", "length": 0.5})"));
        // Has to match the last part of the "Cars/Prefabs/" path registered above; the spawned car
        // is then found as "TestCar(Clone)".
        Gen::carName = "TestCar";
    }
    // Runs before the members are destroyed, so the statics are already reset when the world and
    // its objects go.
    void TearDown() override { resetStatics(); }

    static void resetStatics() { Quorvath::process_state::reset(); }

    // The scene name matters beyond loading: the best score is stored under it, as in "Level
    // 1HighScore". The returned reference belongs to the loaded scene, so take a new one after
    // another load.
    ZelkGameController& load(const Json& fields = Json::object(), const std::string& scene = "Level 1") {
        w.loadJson(raceScene(fields).dump(), scene);
        return controller();
    }
    ZelkGameController& controller() { return *w.get("Controller").getComponent<ZelkGameController>(); }
    engine::Input& input() { return *w.rt().service<engine::Input>(); }
    engine::KeyValueStore& store() { return w.rt().store(); }
    // Works because the world below is built with a SaveCountingStore; it tells a value that was
    // merely set from one that was also saved.
    game_test::SaveCountingStore& savedStore() { return game_test::countingStore(w.rt().store()); }
    engine::AudioEvents& audio() { return *w.rt().service<engine::AudioEvents>(); }
    platform::SimulatedAnalytics& analytics() { return *analytics_; }
    std::string text(const std::string& path) { return w.get(path).getComponent<engine::Text>()->text; }
    bool active(const std::string& path) { return w.get(path).activeSelf(); }

    void sendGameOver(float delay) { w.rt().sendMessage(w.get("Controller"), "GameOver", delay); }
    // Steps until the game-over canvas shows; the number of frames it took (-1: not within max).
    int framesUntilGameOverScreen(int max = 600) {
        // Steps before it looks, so the result is at least 1, even if the canvas was already
        // showing. The default limit of 600 frames is 10 seconds.
        for (int i = 1; i <= max; ++i) {
            w.step();
            if (active("GameOverCanvas")) return i;
        }
        return -1;
    }

    // Frames last 1/60 s, so w.step(30) is half a second; the frame counts in the tests rest on
    // this.
    testing_support::TestWorld w{1, 1.0f / 60.0f, std::make_unique<game_test::SaveCountingStore>()};

private:
    platform::SimulatedAnalytics* analytics_ = nullptr;
};

}  // namespace race_test
