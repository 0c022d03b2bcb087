/*
 * Runs a scenario inside the test process, on a runtime whose temporary assets folder holds a
 * single scene file. The constructor writes the scene and sets up the runtime, run() parses and
 * executes scenario text, and each line printed is parsed into lines_. Those lines pile up across
 * runs, and values() searches them by label.
 */
#include "InProcessScenario.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/OutputLines.hpp"
#include "app/scenario/ScenarioFile.hpp"
#include "app/scenario/ScenarioRunner.hpp"
#include "engine/EngineServices.hpp"
#include "engine/base/Json.hpp"

namespace app_tests {

InProcessScenario::InProcessScenario(const std::string& sceneJson, float frameTime) : frameTime_(frameTime) {
    std::filesystem::create_directories(tmp_.path() / "scenes");
    tmp_.write(std::string("scenes/") + kScene + ".json", sceneJson);
    engine::RuntimeConfig config;
    config.assetsDir = tmp_.path();
    config.seed = 1;
    runtime_ = std::make_unique<engine::Runtime>(std::move(config));
    engine::installEngineServices(*runtime_);
}

// Ends the runtime before the other members, so its assets folder still exists during shutdown.
InProcessScenario::~InProcessScenario() { runtime_.reset(); }

int InProcessScenario::run(const std::string& scenarioJson) {
    quorvath_app::OutputLines out([this](const std::string& line) { lines_.push_back(engine::Json::parse(line)); });
    quorvath_app::ScenarioRunner runner(*runtime_, frameTime_, out);
    quorvath_app::ScenarioError error;
    auto scenario = quorvath_app::ScenarioFile::parse(scenarioJson, "test scenario", error);
    if (!scenario) {
        ADD_FAILURE() << error.message;
        return 1;
    }
    return runner.run(*scenario, "", kScene);
}

engine::Json InProcessScenario::values(const std::string& label) const {
    // The first match wins when a label repeats.
    for (auto& j : lines_)
        if (j.contains("label") && j["label"] == label) return j["values"];
    ADD_FAILURE() << "no read labelled \"" << label << "\"";
    return nullptr;
}

}  // namespace app_tests
