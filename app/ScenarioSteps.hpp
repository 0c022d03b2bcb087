#pragma once
// One scenario step: finds its verb, checks its shape, and runs it. Time verbs live here:
//   {"run": S}       S seconds of unscaled time in whole frames
//   {"frames": N}    N frames
//   {"until": READ, "equals": VALUE, "timeout": S}  frames until the read gives VALUE
//                    (checked before each frame; an error after S seconds, default 10)
//   {"read": [READ, ...], "label": "text"}  prints {"label", "frame", "time", "realtime", "values"}
// The rest go to ScenarioActions, ScenarioPlacement, ScenarioInput, ScenarioServices,
// ScenarioDevice and ScenarioServiceVerbs.
#include <optional>
#include <string>

#include "app/FrameDriver.hpp"
#include "app/OutputLines.hpp"
#include "app/ScenarioActions.hpp"
#include "app/ScenarioDevice.hpp"
#include "app/ScenarioInput.hpp"
#include "app/ScenarioPlacement.hpp"
#include "app/ScenarioReads.hpp"
#include "app/ScenarioServiceVerbs.hpp"

namespace quorvath_app {

class ScenarioSteps {
public:
    static constexpr double kDefaultTimeout = 10;

    ScenarioSteps(FrameDriver& frames, const PathResolver& paths, ScenarioReads& reads, OutputLines& out);

    // The step's verb: its one key that names a verb ("" when it has none or several).
    static std::string verbOf(const engine::Json& step);
    // Why the step is malformed (unknown verb, stray key, bad argument); nullopt when fine.
    static std::optional<std::string> check(const engine::Json& step);
    // Runs a checked step; the error when it failed.
    std::optional<std::string> run(const engine::Json& step);

private:
    std::optional<std::string> until(const engine::Json& step);
    void read(const engine::Json& step);

    FrameDriver& frames_;
    ScenarioReads& reads_;
    OutputLines& out_;
    ScenarioActions actions_;
    ScenarioPlacement placement_;
    ScenarioInput input_;
    ScenarioDevice device_;
    ScenarioServiceVerbs services_;
};

}  // namespace quorvath_app
