/*
 * Turns a scenario failure into JSON or a line of text, leaving out parts that still hold their
 * empty or zero defaults.
 */
#include "app/scenario/ScenarioError.hpp"
#include "engine/base/Json.hpp"

#include <fmt/format.h>

namespace quorvath_app {

engine::Json ScenarioError::toJson() const {
    engine::Json e = engine::Json::object();
    if (step > 0) e["step"] = step;
    if (!verb.empty()) e["verb"] = verb;
    // The line alone decides for both numbers, since column has no marker of its own.
    if (line > 0) {
        e["line"] = line;
        e["column"] = column;
    }
    e["message"] = message;
    return engine::Json{{"error", e}};
}

std::string ScenarioError::describe() const {
    if (step > 0 && !verb.empty()) return fmt::format("scenario step {} ({}): {}", step, verb, message);
    if (step > 0) return fmt::format("scenario step {}: {}", step, message);
    return fmt::format("scenario: {}", message);
}

}  // namespace quorvath_app
