#pragma once
// Scenario verbs that advance time and print reads:
//   {"run": S}       S seconds of unscaled time in whole frames
//   {"frames": N}    N frames
//   {"until": READ, "equals": VALUE, "timeout": S}  frames until the read gives VALUE
//                    (checked before each frame; an error after S seconds, default 10)
//   {"read": [READ, ...], "label": "text"}  prints {"label", "frame", "time", "realtime", "values"}
// The other groups are listed in ScenarioCatalogue.cpp; each header describes its own verbs.
#include <optional>
#include <string>

#include "app/scenario/ScenarioGroup.hpp"

namespace quorvath_app {

class ScenarioTimeVerbs : public ScenarioGroup {
public:
    static constexpr double kDefaultTimeout = 10;

    explicit ScenarioTimeVerbs(ScenarioContext& context) : c_(context) {}

    static const ScenarioNames& names();
    static std::optional<std::string> checkVerb(const std::string& verb, const engine::Json& step);
    std::optional<std::string> run(const std::string& verb, const engine::Json& step) override;

    // Equality for waits: numbers compare with a float's tolerance (1 equals 1.0).
    static bool same(const engine::Json& a, const engine::Json& b);

private:
    std::optional<std::string> until(const engine::Json& step);
    void read(const engine::Json& step);

    ScenarioContext& c_;
};

}  // namespace quorvath_app
