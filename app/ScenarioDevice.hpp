#pragma once
// Scenario verbs that set what the device reports, between frames:
//   {"device": {"language": "French"}}  the system language a first launch reads (a name as
//                     the device gives it: "English", "French", "ChineseSimplified" ...), so a
//                     scenario does not depend on the locale of the shell that runs it
#include <optional>
#include <string>

#include "engine/base/Json.hpp"

namespace engine {
class Runtime;
}  // namespace engine

namespace quorvath_app {

class ScenarioDevice {
public:
    explicit ScenarioDevice(engine::Runtime& runtime) : rt_(runtime) {}

    static bool handles(const std::string& verb);
    // Why the verb's argument is malformed; nullopt when it is well formed.
    static std::optional<std::string> check(const std::string& verb, const engine::Json& arg);
    // Runs a checked step; the error when it could not be done.
    std::optional<std::string> run(const std::string& verb, const engine::Json& arg);

private:
    engine::Runtime& rt_;
};

}  // namespace quorvath_app
