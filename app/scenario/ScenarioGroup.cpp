#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/Json.hpp"

namespace quorvath_app {

// A group without verbs or reads of that kind is never asked; these answer as if it were.
std::optional<std::string> ScenarioGroup::run(const std::string& verb, const engine::Json&) {
    return "unknown verb \"" + verb + "\"";
}

engine::Json ScenarioGroup::read(const std::string&, const engine::Json&, bool) { return nullptr; }

}  // namespace quorvath_app
