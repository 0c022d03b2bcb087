#pragma once
// A scenario file: {"scene": "Level 1", "steps": [{...}, ...]} ("scene" and "description"
// optional; a bare list of steps is read as the steps). Parse errors name line and column.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/ScenarioError.hpp"
#include "engine/base/Json.hpp"

namespace quorvath_app {

struct Scenario {
    std::string name;                  // the file, for messages
    std::optional<std::string> scene;  // the scene to start in, when the file names one
    std::vector<engine::Json> steps;   // each an object; verbs are checked by ScenarioCatalogue
};

class ScenarioFile {
public:
    // nullopt with `error` set when the file can't be read, is not JSON or is not a scenario.
    static std::optional<Scenario> read(const std::filesystem::path& file, ScenarioError& error);
    static std::optional<Scenario> parse(const std::string& text, const std::string& name, ScenarioError& error);

private:
    static std::optional<Scenario> fromJson(const engine::Json& data, const std::string& name, ScenarioError& error);
};

}  // namespace quorvath_app
