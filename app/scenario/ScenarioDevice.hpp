#pragma once
// Scenario verbs that set what the device reports, between frames:
//   {"device": {"language": "French"}}  the system language a first launch reads (a name as
//                     the device gives it: "English", "French", "ChineseSimplified" ...), so a
//                     scenario does not depend on the locale of the shell that runs it
#include <optional>
#include <string>

#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/JsonFwd.hpp"

namespace quorvath_app {

class ScenarioDevice : public ScenarioGroup {
public:
    explicit ScenarioDevice(ScenarioContext& context) : c_(context) {}

    static const ScenarioNames& names();
    static std::optional<std::string> checkVerb(const std::string& verb, const engine::Json& step);
    std::optional<std::string> run(const std::string& verb, const engine::Json& step) override;

private:
    ScenarioContext& c_;
};

}  // namespace quorvath_app
