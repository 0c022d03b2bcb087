#pragma once
// One group of scenario verbs and reads, in one shape for every group: the names it answers,
// declared once with the checks of their arguments (`names()`, static, so a scenario is checked
// before any runtime exists), and an instance that runs its verbs and evaluates its reads.
// ScenarioCatalogue lists the groups and looks every name up in one table.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.hpp"

namespace engine {
class Runtime;
}

namespace quorvath_app {

class FrameDriver;
class OutputLines;
class PathResolver;
class ScenarioCatalogue;

// Every analytics event recorded so far, oldest first (empty when there is no service).
using ScenarioAnalyticsSource = std::function<std::vector<engine::Json>()>;

// What the runner lends its groups.
struct ScenarioContext {
    engine::Runtime& runtime;
    FrameDriver& frames;
    const PathResolver& paths;
    OutputLines& out;
    ScenarioAnalyticsSource analytics;
    ScenarioCatalogue& catalogue;  // the reads, for verbs that wait on or print one
};

// The names a group answers. A verb's check sees its whole step (for the keys beside the
// verb); a read's check sees its argument. nullopt means well formed.
struct ScenarioNames {
    using VerbCheck = std::optional<std::string> (*)(const std::string& verb, const engine::Json& step);
    using ReadCheck = std::optional<std::string> (*)(const std::string& kind, const engine::Json& arg);
    struct Verb {
        std::string name;
        std::vector<std::string> companions;  // keys that may stand beside it, such as "equals"
    };
    std::vector<Verb> verbs;
    VerbCheck checkVerb = nullptr;
    std::vector<std::string> reads;
    ReadCheck checkRead = nullptr;
};

class ScenarioGroup {
public:
    virtual ~ScenarioGroup() = default;
    // Runs a checked step of one of the group's verbs; the error when it could not be done.
    virtual std::optional<std::string> run(const std::string& verb, const engine::Json& step);
    // The value of a checked read of the group's; null when what it names is missing. Reads
    // that move on past what they return (log, analytics, audio) stay put when `peek`.
    virtual engine::Json read(const std::string& kind, const engine::Json& arg, bool peek);
};

}  // namespace quorvath_app
