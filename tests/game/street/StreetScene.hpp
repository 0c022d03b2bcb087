/*
 * Builds scenes as JSON text for the street tests and gives them a fixture with a world to load
 * them into. The free functions nest: components go into objects, and scene() wraps the objects
 * into the string that the fixture's load() passes to the world. Templates take the same object
 * form but go into the resources, to be instantiated later. The fixture resets the process-wide
 * state before and after each test, because the game's static instances outlive a single world.
 */
#pragma once
// Small scenes for the street actors, weapons and power-ups: objects built from JSON with one
// component each, templates added in memory, statics reset around every test. Frames of
// 0.02 s: one physics step per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../race/HazardScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkItem.hpp"
#include "game/shell/ProcessState.hpp"
#include "game/street/FlyManager.hpp"
#include "game/street/MissileManager.hpp"
#include "game/street/ObjectPooler.hpp"
#include "support/TestWorld.hpp"

namespace street_scene {

using engine::Json;

// An object named `name` at `position` with `components` (each {"type": ..., fields...}).
inline Json object(const std::string& name, Json components = Json::array(), Json position = Json::array({0, 0, 0}),
                   const std::string& tag = "Untagged", Json children = Json::array()) {
    return Json{
        {"name", name}, {"tag", tag}, {"position", position}, {"components", components}, {"children", children}};
}

inline Json component(const std::string& type, Json fields = Json::object()) {
    Json c = {{"type", type}};
    // The fields are copied over the type entry, so a field that is itself called "type" would
    // replace it.
    for (auto it = fields.begin(); it != fields.end(); ++it) c[it.key()] = it.value();
    return c;
}

inline Json triggerBox(Json size = Json::array({1, 1, 1})) {
    return component("BoxCollider", {{"isTrigger", true}, {"size", size}});
}
inline Json solidBox(Json size = Json::array({1, 1, 1})) { return component("BoxCollider", {{"size", size}}); }
// Kinematic and without gravity, so the object stays where the test puts it and neither forces nor
// falling move it.
inline Json kinematicBody() { return component("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}); }

inline std::string scene(const std::vector<Json>& objects) {
    // Started as an explicit array, so an empty list of objects gives "objects": [] and not null.
    Json list = Json::array();
    for (auto& o : objects) list.push_back(o);
    return Json{{"objects", list}}.dump();
}

using hazard_scene::FakeTracker;

class StreetTest : public ::testing::Test {
protected:
    // The reset also runs before the test, so state left by tests outside this fixture does not
    // leak in. The member w is built before SetUp and destroyed after TearDown, so it exists
    // during both resets.
    void SetUp() override { resetStatics(); }
    void TearDown() override { resetStatics(); }
    static void resetStatics() { Quorvath::process_state::reset(); }

    void load(const std::vector<Json>& objects) { w.loadJson(scene(objects)); }
    void addTemplate(const std::string& path, Json object) {
        w.rt().resources().addJson(path, Json{{"kind", "template"}, {"object", object}});
    }
    FakeTracker& tracker() {
        auto& t = w.rt().createObject("Tracker").addComponent<FakeTracker>();
        // The static instance is replaced, so game code that reports through it reaches this
        // tracker. After a second call it points at the newer one.
        Quorvath::GamePlayMissionsDetector::instance = &t;
        return t;
    }
    template <typename T>
    T& comp(const std::string& path) {
        T* c = w.get(path).getComponent<T>();
        // Throws instead of returning null, so a wrong path or a missing component ends the test
        // with the path in the message.
        if (!c) throw std::runtime_error("no component at " + path);
        return *c;
    }
    bool exists(const std::string& path) { return w.find(path) != nullptr; }
    int errors() { return w.log().count(engine::LogLevel::Error); }
    int warnings(const std::string& line) {
        int n = 0;
        // Matches any warning that contains the given text, so a test can name just the fixed part
        // of a line.
        for (auto& l : w.log().lines())
            if (l.level == engine::LogLevel::Warning && l.text.find(line) != std::string::npos) ++n;
        return n;
    }

    testing_support::TestWorld w{1, 0.02f};
};

}  // namespace street_scene
