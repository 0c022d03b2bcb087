#pragma once
// Scenario verbs that place objects and switch them on or off, between frames:
//   {"place": {"object": PATH, "position": [x, y, z], "rotation": [x, y, z]}}
//                     world position and/or Euler angles in degrees (at least one of them);
//                     "local": true places relative to the parent instead
//   {"setActive": {"object": PATH, "active": false}}  the object's own active flag (inactive
//                     objects are found too, so a hidden one can be switched back on)
#include <optional>
#include <string>

#include "app/PathResolver.hpp"
#include "engine/base/Json.hpp"

namespace quorvath_app {

class ScenarioPlacement {
public:
    explicit ScenarioPlacement(const PathResolver& paths) : paths_(paths) {}

    static bool handles(const std::string& verb);
    // Why the verb's argument is malformed; nullopt when it is well formed.
    static std::optional<std::string> check(const std::string& verb, const engine::Json& arg);
    // Runs a checked step; the error when it could not be done.
    std::optional<std::string> run(const std::string& verb, const engine::Json& arg);

private:
    std::optional<std::string> place(const engine::Json& arg);
    std::optional<std::string> setActive(const engine::Json& arg);

    const PathResolver& paths_;
};

}  // namespace quorvath_app
