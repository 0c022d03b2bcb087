#pragma once
// Small race scenes for the vehicle actor's tests: a run controller, a main camera, a probe
// follower and cars with "Base", a drift body, a chassis and two wheels.
#include <string>
#include <vector>

#include "engine/base/Json.hpp"

namespace car_scene {

using engine::Json;

// Layer 8 is the ground in these scenes.
inline constexpr int kGroundLayer = 8;
inline constexpr int kGroundMask = 1 << kGroundLayer;

// A car object named `name`; `fields` are merged into its ZelkCar component.
inline Json car(const std::string& name, Json fields = Json::object(), Json position = Json::array({0, 0, 0}),
                std::string tag = "Enemy") {
    Json comp = {{"type", "ZelkCar"},
                 {"chaseOtherCars", false},
                 {"avoidObstacles", false},
                 {"chaseAngleRange", Json::array({0, 0})},
                 {"wheels", Json::array({name + "/W0", name + "/W1"})},
                 {"driftBody", name + "/Base/Drift"},
                 {"chassis", name + "/Base/Chassis"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) comp[it.key()] = it.value();
    auto wheel = [](const std::string& n) {
        return Json{{"name", n}, {"children", Json::array({{{"name", "WheelObject"}}})}};
    };
    return Json{
        {"name", name},
        {"tag", tag},
        {"position", position},
        {"components", Json::array({comp})},
        {"children",
         Json::array({Json{{"name", "Base"}, {"children", Json::array({{{"name", "Drift"}}, {{"name", "Chassis"}}})}},
                      wheel("W0"), wheel("W1")})}};
}

// The run controller; `groundObject` true gives it an endless ground plane (no snapping).
inline Json controller(bool groundObject = true) {
    Json comp = {{"type", "ZelkGameController"}, {"startDelay", 1000}, {"groundLayer", kGroundMask}};
    if (groundObject) comp["groundObject"] = "Ground Plane";
    return Json{{"name", "GameController"}, {"tag", "GameController"}, {"components", Json::array({comp})}};
}

inline Json camera() {
    return Json{{"name", "Main Camera"},
                {"tag", "MainCamera"},
                {"position", Json::array({0, 10, -10})},
                {"components", Json::array({{{"type", "Camera"}}})}};
}

inline Json probe() {
    return Json{{"name", "Reflection Probe"},
                {"position", Json::array({0, 50, 0})},
                {"components", Json::array({{{"type", "ReflectionProbeFollower"}}})}};
}

// A scene with the controller, camera, probe, ground plane object and `extra` objects.
inline std::string scene(std::vector<Json> extra, bool groundObject = true) {
    Json objects = Json::array({controller(groundObject), camera(), probe(), Json{{"name", "Ground Plane"}}});
    for (auto& e : extra) objects.push_back(e);
    return Json{{"objects", objects}}.dump();
}

}  // namespace car_scene
