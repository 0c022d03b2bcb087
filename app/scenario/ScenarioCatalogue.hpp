#pragma once
// The scenario runner's one table of verbs and reads: every group in one list, each name looked
// up to the group that declared it. Adding a group is one line in the list (ScenarioCatalogue.cpp).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/JsonFwd.hpp"

namespace quorvath_app {

class ScenarioCatalogue {
public:
    ScenarioCatalogue(engine::Runtime& runtime, FrameDriver& frames, const PathResolver& paths, OutputLines& out,
                      ScenarioAnalyticsSource analytics = {});
    ~ScenarioCatalogue();
    ScenarioCatalogue(const ScenarioCatalogue&) = delete;
    ScenarioCatalogue& operator=(const ScenarioCatalogue&) = delete;

    // The step's verb: its one key that names a verb ("" when it has none or several).
    static std::string verbOf(const engine::Json& step);
    // Why the step is malformed (unknown verb, stray key, bad argument); nullopt when fine.
    static std::optional<std::string> checkStep(const engine::Json& step);
    // Why `read` is not a read the runner knows; nullopt when it is one.
    static std::optional<std::string> checkRead(const engine::Json& read);
    // Every verb and every read, each once (for tests of the table).
    static std::vector<std::string> verbNames();
    static std::vector<std::string> readNames();

    // Runs a checked step; the error when it failed.
    std::optional<std::string> run(const engine::Json& step);
    // The read's value, null when it is malformed or what it names is missing.
    engine::Json evaluate(const engine::Json& read, bool peek = false);

private:
    ScenarioContext context_;
    std::vector<std::unique_ptr<ScenarioGroup>> groups_;  // in the order of the list of groups
};

}  // namespace quorvath_app
