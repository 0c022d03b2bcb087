/*
 * Drives a whole scenario from file to exit code: every step is checked, the scene is loaded, then
 * the steps run in order. Each failure goes through fail, which reports it, keeps it for error()
 * and supplies the exit code 1. Step numbers in errors count from 1, and 0 stands for a failure to
 * load the scene.
 */
#include "app/scenario/ScenarioRunner.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace quorvath_app {

// The catalogue is handed frames_ and paths_, so those members must stay declared before it;
// members are built in declaration order, not in the order of this list.
ScenarioRunner::ScenarioRunner(engine::Runtime& runtime, float frameTime, OutputLines& out,
                               ScenarioAnalyticsSource analytics)
    : rt_(runtime),
      out_(out),
      frames_(runtime, frameTime),
      paths_(runtime),
      catalogue_(runtime, frames_, paths_, out, std::move(analytics)) {}

int ScenarioRunner::runFile(const std::filesystem::path& file, const std::string& sceneOverride,
                            const std::string& defaultScene) {
    ScenarioError e;
    auto scenario = ScenarioFile::read(file, e);
    if (!scenario) return fail(std::move(e));
    return run(*scenario, sceneOverride, defaultScene);
}

int ScenarioRunner::run(const Scenario& scenario, const std::string& sceneOverride, const std::string& defaultScene) {
    // A malformed step stops the scenario before any frame runs.
    for (size_t i = 0; i < scenario.steps.size(); ++i)
        if (auto why = ScenarioCatalogue::checkStep(scenario.steps[i]))
            return fail({static_cast<int>(i) + 1, ScenarioCatalogue::verbOf(scenario.steps[i]), *why});

    const std::string scene = !sceneOverride.empty() ? sceneOverride : scenario.scene.value_or(defaultScene);
    if (!rt_.loadSceneNow(scene))
        return fail({0, "", fmt::format("scene \"{}\" did not load cleanly (see the log)", scene)});

    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        const engine::Json& step = scenario.steps[i];
        if (auto why = catalogue_.run(step))
            return fail({static_cast<int>(i) + 1, ScenarioCatalogue::verbOf(step), *why});
    }
    const engine::Time& t = rt_.time();
    // Time is rounded to six decimals to keep floating-point noise out of the output: 0.3333333
    // prints as 0.333333.
    out_.write({{"done",
                 {{"steps", scenario.steps.size()},
                  {"frame", t.frameCount},
                  {"time", std::round(t.time * 1e6) / 1e6},
                  {"scene", rt_.activeSceneName()}}}});
    return 0;
}

// The move into error_ comes last because both lines above it still read e.
int ScenarioRunner::fail(ScenarioError e) {
    out_.write(e.toJson());
    engine::log().error("{}", e.describe());
    error_ = std::move(e);
    return 1;
}

}  // namespace quorvath_app
