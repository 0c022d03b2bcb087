#pragma once
// Small scenes for the chase spawners: three plain templates tagged "Spawned", a run
// controller whose ground layer is layer 8, a ground box on that layer with its top at y = 0,
// and a player car; the spawner's component data is given by each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "game/common/Gen.hpp"
#include "game/shell/ProcessState.hpp"
#include "support/TestWorld.hpp"

namespace spawner_test {

using engine::Json;

constexpr int kGroundLayer = 8;
constexpr const char* kSpawnedTag = "Spawned";

// A rate shorter than one frame: a release on every second frame, the first on frame 1. (A rate
// of 0 or below releases nothing.)
constexpr float kEveryOtherFrame = 0.001f;
// The frames a group at kEveryOtherFrame needs for `releases` releases.
constexpr int framesFor(int releases) { return 2 * releases - 1; }

inline Json templateRef(const std::string& name) { return Json{{"template", "SpawnTest/" + name}}; }

struct SceneOptions {
    bool controller = true;  // a run controller with the ground layer
    bool player = true;      // an object tagged "Player"
    engine::Vec3 playerPosition{3, 0, 4};
    Json extraObjects = Json::array();  // spawn points and the like
};

inline void addTemplates(engine::Resources& res) {
    // "C" stands somewhere of its own, so a copy placed nowhere else is recognisable.
    const std::vector<std::pair<std::string, engine::Vec3>> templates = {
        {"A", {0, 0, 0}}, {"B", {0, 0, 0}}, {"C", {50, 3, -50}}};
    for (auto& [name, position] : templates)
        res.addJson("SpawnTest/" + name,
                    Json{{"kind", "template"},
                         {"object",
                          {{"name", name}, {"tag", kSpawnedTag}, {"position", {position.x, position.y, position.z}}}}});
}

inline Json scene(const Json& spawner, const SceneOptions& options = {}) {
    Json objects = Json::array();
    if (options.controller)
        objects.push_back(
            {{"name", "Controller"},
             {"tag", "GameController"},
             {"components", Json::array({Json{{"type", "ZelkGameController"}, {"groundLayer", 1 << kGroundLayer}}})}});
    objects.push_back({{"name", "Ground"},
                       {"layer", kGroundLayer},
                       {"position", {0, -0.5, 0}},
                       {"scale", {200, 1, 200}},
                       {"components", Json::array({Json{{"type", "BoxCollider"}}})}});
    if (options.player) {
        const engine::Vec3 p = options.playerPosition;
        objects.push_back({{"name", "Car"}, {"tag", "Player"}, {"position", {p.x, p.y, p.z}}});
    }
    for (auto& o : options.extraObjects) objects.push_back(o);
    objects.push_back({{"name", "Spawner"}, {"components", Json::array({spawner})}});
    return Json{{"objects", objects}};
}

// The spawned copies, in the order they were made.
inline std::vector<engine::SceneObject*> copies(engine::Runtime& rt) { return rt.findAllWithTag(kSpawnedTag); }

inline std::vector<std::string> copyNames(engine::Runtime& rt) {
    std::vector<std::string> names;
    for (auto* o : copies(rt)) names.push_back(o->name());
    return names;
}

struct SpawnerTest : ::testing::Test {
    testing_support::TestWorld w;
    void SetUp() override {
        Quorvath::process_state::reset();
        addTemplates(w.rt().resources());
    }
    void load(const Json& spawner, const SceneOptions& options = {}) { w.loadJson(scene(spawner, options).dump()); }
};

// A testing world whose frames last `frameTime` exactly, for countdowns without rounding.
struct ExactFrames {
    explicit ExactFrames(float frameTime) : w(1, frameTime) {
        Quorvath::process_state::reset();
        addTemplates(w.rt().resources());
    }
    testing_support::TestWorld w;
    // The frames (1-based) in which the number of copies grew.
    std::vector<int> releaseFrames(int frames) {
        std::vector<int> out;
        size_t seen = copies(w.rt()).size();
        for (int f = 1; f <= frames; ++f) {
            w.step();
            const size_t now = copies(w.rt()).size();
            if (now > seen) out.push_back(f);
            seen = now;
        }
        return out;
    }
};

}  // namespace spawner_test
