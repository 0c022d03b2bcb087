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

#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/JsonFwd.hpp"
#include "engine/base/Value.hpp"

namespace engine {
class Component;
}

namespace quorvath_app {

class ScenarioActions : public ScenarioGroup {
public:
    explicit ScenarioActions(ScenarioContext& context) : c_(context) {}

    static const ScenarioNames& names();
    static std::optional<std::string> checkVerb(const std::string& verb, const engine::Json& step);
    std::optional<std::string> run(const std::string& verb, const engine::Json& step) override;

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

    ScenarioContext& c_;
};

}  // namespace quorvath_app
