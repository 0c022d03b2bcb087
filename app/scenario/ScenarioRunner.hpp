#pragma once
// Runs a scenario file on a runtime: checks every step first, loads the start scene, runs
// the steps in order and prints each read, then {"done": ...}. On the first failure it prints
// {"error": {"step": N, "verb": ..., "message": ...}}, logs the same line and stops.
#include <filesystem>
#include <optional>
#include <string>

#include "app/FrameDriver.hpp"
#include "app/OutputLines.hpp"
#include "app/PathResolver.hpp"
#include "app/scenario/ScenarioCatalogue.hpp"
#include "app/scenario/ScenarioError.hpp"
#include "app/scenario/ScenarioFile.hpp"

namespace quorvath_app {

class ScenarioRunner {
public:
    ScenarioRunner(engine::Runtime& runtime, float frameTime, OutputLines& out, ScenarioAnalyticsSource analytics = {});

    // The start scene is `sceneOverride` when given, else the file's "scene", else
    // `defaultScene`. Returns the exit code: 0 when every step ran, 1 on an error.
    int runFile(const std::filesystem::path& file, const std::string& sceneOverride, const std::string& defaultScene);
    int run(const Scenario& scenario, const std::string& sceneOverride, const std::string& defaultScene);

    const std::optional<ScenarioError>& error() const { return error_; }
    // Runs after every frame the scenario steps (a window draws it).
    void setFrameHook(FrameDriver::Hook hook) { frames_.setAfterFrame(std::move(hook)); }

private:
    int fail(ScenarioError e);

    engine::Runtime& rt_;
    OutputLines& out_;
    FrameDriver frames_;
    PathResolver paths_;
    ScenarioCatalogue catalogue_;
    std::optional<ScenarioError> error_;
};

}  // namespace quorvath_app
