#pragma once
// Small race scenes for the hazards and pickups: a run controller (no run started, so the cars
// stand still) whose player car is "Player", a camera rig with its hit shake, the probe
// follower, an endless ground plane, and the templates the hazards copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CarScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/race/ZelkItem.hpp"
#include "game/shell/ProcessState.hpp"
#include "support/TestWorld.hpp"

namespace hazard_scene {

using engine::Json;

inline constexpr const char* kEffectTag = "TestEffect";

// A vehicle with a 1-unit trigger box and a kinematic body, as the car templates have.
inline Json car(const std::string& name, const std::string& tag, Json fields = Json::object(),
                Json position = Json::array({0, 0, 0})) {
    Json base = {{"health", 10}, {"speed", 0}, {"driftEffectFlag", false}};
    for (auto it = fields.begin(); it != fields.end(); ++it) base[it.key()] = it.value();
    Json c = car_scene::car(name, base, position, tag);
    c["components"].push_back({{"type", "BoxCollider"}, {"isTrigger", true}});
    c["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
    return c;
}

// An object carrying a 2-unit static trigger box and one component of `type` with `fields`.
inline Json hazard(const std::string& name, const std::string& type, Json fields = Json::object(),
                   Json position = Json::array({0, 0, 0}), const std::string& tag = "Untagged") {
    Json comp = {{"type", type}};
    for (auto it = fields.begin(); it != fields.end(); ++it) comp[it.key()] = it.value();
    return Json{
        {"name", name},
        {"tag", tag},
        {"position", position},
        {"components", Json::array({Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}}, comp})}};
}

// The controller's player car is the object named "Player" among `extra`, when there is one.
inline std::string scene(std::vector<Json> extra) {
    Json comp = {{"type", "ZelkGameController"},
                 {"startDelay", 1000},
                 {"groundLayer", car_scene::kGroundMask},
                 {"groundObject", "Ground Plane"}};
    for (auto& e : extra)
        if (e.value("name", "") == "Player") comp["playerObject"] = "Player";
    Json controller = {{"name", "GameController"}, {"tag", "GameController"}, {"components", Json::array({comp})}};
    Json rig = {
        {"name", "Camera Rig"},
        {"components",
         Json::array({Json{{"type", "Animation"}, {"defaultClip", "Test/Shake"}, {"playAutomatically", false}}})},
        {"children", Json::array({Json{{"name", "Main Camera"},
                                       {"tag", "MainCamera"},
                                       {"position", {0, 10, -10}},
                                       {"components", Json::array({Json{{"type", "Camera"}}})}}})}};
    Json objects = Json::array({controller, rig, car_scene::probe(), Json{{"name", "Ground Plane"}}});
    for (auto& e : extra) objects.push_back(e);
    return Json{{"objects", objects}}.dump();
}

// Effect templates (tagged so they can be counted), the camera shake, and what the bail-out
// and the final death load.
inline void addTemplates(engine::Resources& res) {
    auto effect = [&](const std::string& path, const std::string& name) {
        res.addJson(path, Json{{"kind", "template"}, {"object", {{"name", name}, {"tag", kEffectTag}}}});
    };
    effect("Test/Hit", "Hit");
    effect("Test/Car Hit", "Car Hit");
    effect("Test/Pickup Effect", "Pickup Effect");
    res.addJson("Effects/Player Death Effect",
                Json{{"kind", "template"}, {"object", {{"name", "Player Death Effect"}}}});
    res.addJson("Test/Shake", Json::parse(R"({"kind": "animclip", "length": 0.2})"));
    res.addJson("Players/Prefabs/Pluvo_0", Json::parse(R"({"kind": "template", "object": {"name": "Pluvo_0",
        "components": [{"type": "Animator", "defaultState": "Run",
                        "states": [{"name": "Run", "length": 1, "loop": true}, {"name": "Flying Back Death", "length": 1}]}]}})"));
}

// Records the mission reports.
class FakeTracker : public Quorvath::GamePlayMissionsDetector {
public:
    std::vector<std::pair<Quorvath::Mission::MissionType, int>> reports;
    // A stand-in: the real tracker's binding and free-mode removal do not run.
    void created() override {}
    void start() override {}
    void UpdateMissionsCount(Quorvath::Mission::MissionType type, int value) override {
        reports.emplace_back(type, value);
    }
};

// Frames of 0.02 s: one physics step per frame.
class HazardTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetStatics();
        addTemplates(w.rt().resources());
    }
    void TearDown() override { resetStatics(); }
    static void resetStatics() { Quorvath::process_state::reset(); }

    void load(std::vector<Json> extra) { w.loadJson(scene(std::move(extra))); }
    Quorvath::ZelkCar& carOf(const std::string& path) { return *w.get(path).getComponent<Quorvath::ZelkCar>(); }
    Quorvath::ZelkGameController& controller() {
        return *w.get("GameController").getComponent<Quorvath::ZelkGameController>();
    }
    FakeTracker& tracker() {
        auto& t = w.rt().createObject("Tracker").addComponent<FakeTracker>();
        Quorvath::GamePlayMissionsDetector::instance = &t;
        return t;
    }
    size_t effects() { return w.rt().findAllWithTag(kEffectTag).size(); }
    int errors() { return w.log().count(engine::LogLevel::Error); }

    testing_support::TestWorld w{1, 0.02f};
};

}  // namespace hazard_scene
