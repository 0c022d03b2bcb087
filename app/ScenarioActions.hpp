#pragma once
// Scenario verbs that act on the game's state directly, between frames:
//   {"call": {"object": PATH, "component": TYPE, "method": NAME, "arg": V}}  a reflected method
//   {"message": {"object": PATH, "name": NAME, "arg": V}}                    a named message
//   {"set": {"object": PATH, "component": TYPE, "field": NAME, "value": V}}  a reflected field
//   {"prefs": {"Money": 100, "Name": "x"}}  store values (null deletes the key)
//   {"gen": {"GameMode": 1}}                fields of the shared run state
//   {"load": "Main Menu"}                   a scene, at once
#include <optional>
#include <string>

#include "app/PathResolver.hpp"
#include "engine/base/Value.hpp"
#include "engine/base/Json.hpp"

namespace quorvath_app {

class ScenarioActions {
public:
    ScenarioActions(engine::Runtime& runtime, const PathResolver& paths) : rt_(runtime), paths_(paths) {}

    static bool handles(const std::string& verb);
    // Why the verb's argument is malformed; nullopt when it is well formed.
    static std::optional<std::string> check(const std::string& verb, const engine::Json& arg);
    // Runs a checked step; the error when it could not be done.
    std::optional<std::string> run(const std::string& verb, const engine::Json& arg);

    // null, bool, int, float or string; false for anything else.
    static bool toValue(const engine::Json& j, engine::Value& out);

private:
    std::optional<std::string> call(const engine::Json& arg);
    std::optional<std::string> message(const engine::Json& arg);
    std::optional<std::string> set(const engine::Json& arg);
    std::optional<std::string> prefs(const engine::Json& arg);
    std::optional<std::string> gen(const engine::Json& arg);
    std::optional<std::string> load(const engine::Json& arg);
    // The component named by "object" and "component" of `arg`, or why there is none.
    engine::Component* component(const engine::Json& arg, std::string& error) const;

    engine::Runtime& rt_;
    const PathResolver& paths_;
};

}  // namespace quorvath_app
