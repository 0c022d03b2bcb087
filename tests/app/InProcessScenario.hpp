#pragma once
// A scenario run inside the test process, on a runtime whose one scene is built from JSON
// text, so test-only components can show what the game sees of each step.
#include <memory>
#include <string>
#include <vector>

#include "QuorvathProcess.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"

namespace app_tests {

class InProcessScenario {
public:
    static constexpr const char* kScene = "Probe";

    // `sceneJson` is {"objects": [...]}, saved as the scene "Probe".
    explicit InProcessScenario(const std::string& sceneJson, float frameTime = 1.0f / 60.0f);
    ~InProcessScenario();

    // Runs the scenario text; returns the exit code the binary would give.
    int run(const std::string& scenarioJson);

    engine::Runtime& rt() { return *runtime_; }
    const std::vector<engine::Json>& lines() const { return lines_; }
    // The values of the read labelled `label` (null, with a test failure, when none).
    engine::Json values(const std::string& label) const;

private:
    TempFolder tmp_;
    float frameTime_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<engine::Json> lines_;
};

}  // namespace app_tests
