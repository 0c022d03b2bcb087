/*
 * Turns a file into a Scenario in three stages, each handing on to the next: text from disk,
 * parsed JSON, then the checked outline of a scenario. The first failure fills the error and ends
 * the chain with nullopt. Steps are checked here only for being non-empty objects; their verbs are
 * not looked at.
 */
#include "app/scenario/ScenarioFile.hpp"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/RegularFile.hpp"

namespace quorvath_app {

namespace {

// parseJson reports "<name>:<line>:<column>: <reason>"; pulls the two numbers back out.
void lineAndColumn(const std::string& text, const std::string& name, ScenarioError& error) {
    if (text.rfind(name + ":", 0) != 0) return;
    const char* p = text.c_str() + name.size() + 1;
    char* end = nullptr;
    long line = std::strtol(p, &end, 10);
    // No digits, or no colon after them, means the text has another form; line stays 0 and the
    // message stands alone.
    if (end == p || *end != ':') return;
    const char* q = end + 1;
    long column = std::strtol(q, &end, 10);
    if (end == q || *end != ':') return;
    // Stored only once both numbers have parsed, so a line is never set without its column.
    error.line = static_cast<int>(line);
    error.column = static_cast<int>(column);
}

}  // namespace

std::optional<Scenario> ScenarioFile::read(const std::filesystem::path& file, ScenarioError& error) {
    std::string why;
    auto text = engine::readRegularFile(file, why);
    if (!text) {
        error.message = why;
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

std::optional<Scenario> ScenarioFile::parse(const std::string& text, const std::string& name, ScenarioError& error) {
    std::string why;
    auto data = engine::parseJson(text, name, why);
    if (!data) {
        error.message = why;
        lineAndColumn(why, name, error);
        return std::nullopt;
    }
    return fromJson(*data, name, error);
}

std::optional<Scenario> ScenarioFile::fromJson(const engine::Json& data, const std::string& name,
                                               ScenarioError& error) {
    Scenario s;
    s.name = name;
    // Points into data rather than copying, so it is good only while data lives.
    const engine::Json* steps = nullptr;
    if (data.is_array()) {
        steps = &data;
    } else if (data.is_object()) {
        // The whole object is walked, so an unknown key is refused even when valid steps have been
        // found. A "description" passes and is dropped.
        for (auto it = data.begin(); it != data.end(); ++it) {
            const std::string& key = it.key();
            if (key == "steps") {
                steps = &it.value();
            } else if (key == "scene") {
                if (!it.value().is_string()) {
                    error.message = fmt::format("{}: \"scene\" must be a scene name", name);
                    return std::nullopt;
                }
                s.scene = it.value().get<std::string>();
            } else if (key != "description") {
                error.message =
                    fmt::format("{}: unknown key \"{}\" (a scenario has \"scene\" and \"steps\")", name, key);
                return std::nullopt;
            }
        }
        if (!steps) {
            error.message = fmt::format("{}: a scenario needs a \"steps\" list", name);
            return std::nullopt;
        }
    }
    // Catches a "steps" value that is not a list, and a document such as 5 that is neither list
    // nor object and left the pointer null.
    if (!steps || !steps->is_array()) {
        error.message = fmt::format("{}: a scenario is an object with a \"steps\" list", name);
        return std::nullopt;
    }
    // An empty list passes and gives a scenario with no steps.
    for (size_t i = 0; i < steps->size(); ++i) {
        const engine::Json& step = (*steps)[i];
        if (!step.is_object() || step.empty()) {
            // Steps are reported from 1, as 0 means before the first step: a bad entry at index 1
            // is step 2.
            error.step = static_cast<int>(i) + 1;
            error.message = "a step is an object with one verb, such as {\"run\": 1}";
            return std::nullopt;
        }
        // A copy, so the scenario does not depend on the parsed document.
        s.steps.push_back(step);
    }
    return s;
}

}  // namespace quorvath_app
