#pragma once
// Why a scenario stopped: the step (1-based; 0 before the first step), its verb, and for a
// file that is not valid JSON the line and column.
#include <string>

#include "engine/base/JsonFwd.hpp"

namespace quorvath_app {

struct ScenarioError {
    int step = 0;
    std::string verb;
    std::string message;
    int line = 0;  // 0: not a parse error
    int column = 0;

    // {"error": {"step": 3, "verb": "press", "message": "..."}} (only the parts that apply).
    engine::Json toJson() const;
    // One line for the log: "scenario step 3 (press): ...".
    std::string describe() const;
};

}  // namespace quorvath_app
