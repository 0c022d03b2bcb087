#pragma once
// Scenario verbs that place objects and switch them on or off, between frames:
//   {"place": {"object": PATH, "position": [x, y, z], "rotation": [x, y, z]}}
//                     world position and/or Euler angles in degrees (at least one of them);
//                     "local": true places relative to the parent instead
//   {"setActive": {"object": PATH, "active": false}}  the object's own active flag (inactive
//                     objects are found too, so a hidden one can be switched back on)
#include <optional>
#include <string>

#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/JsonFwd.hpp"

namespace quorvath_app {

class ScenarioPlacement : public ScenarioGroup {
public:
    explicit ScenarioPlacement(ScenarioContext& context) : c_(context) {}

    static const ScenarioNames& names();
    static std::optional<std::string> checkVerb(const std::string& verb, const engine::Json& step);
    std::optional<std::string> run(const std::string& verb, const engine::Json& step) override;

private:
    std::optional<std::string> place(const engine::Json& arg);
    std::optional<std::string> setActive(const engine::Json& arg);

    ScenarioContext& c_;
};

}  // namespace quorvath_app
