/*
 * Checks and runs the steps of a scenario, one object with one verb at a time. Verbs that pass
 * time or read values are carried out here through the frame driver and the reads; the others go
 * to the handler that claims them. run() expects a step that check() has accepted and does not
 * test its shape again. Both try the handlers in the same order and leave input for last without
 * asking it, which works because verbOf() lets only known verbs through.
 */
#include "app/ScenarioSteps.hpp"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "app/ScenarioServices.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

const std::set<std::string> kTimeVerbs = {"run", "frames", "until", "read"};

// A new handler has to be listed here as well as in check() and run(); otherwise its verbs are
// refused as unknown.
bool isVerb(const std::string& key) {
    return kTimeVerbs.count(key) || ScenarioActions::handles(key) || ScenarioPlacement::handles(key) ||
           ScenarioInput::handles(key) || ScenarioServices::handlesVerb(key) ||
           ScenarioDevice::handles(key) || ScenarioServiceVerbs::handles(key);
}

// Keys that may stand beside a verb.
std::set<std::string> companions(const std::string& verb) {
    // Being listed only permits a key; check() is what makes "equals" compulsory.
    if (verb == "until") return {"equals", "timeout"};
    if (verb == "read") return {"label"};
    return {};
}

// Keeps six decimals, so a clock at 0.30000001192 is reported as 0.3.
double rounded(double t) { return std::round(t * 1e6) / 1e6; }

// Far beyond any run, and small enough that frame counts stay exact.
constexpr double kMaxSeconds = 1e6;
constexpr long long kMaxFrames = 100'000'000;

// Zero is a valid length for a run, but a timeout has to be above it.
bool seconds(const Json& j, bool zeroAllowed) {
    if (!j.is_number()) return false;
    const double s = j.get<double>();
    return std::isfinite(s) && s <= kMaxSeconds && (zeroAllowed ? s >= 0 : s > 0);
}

}  // namespace

ScenarioSteps::ScenarioSteps(FrameDriver& frames, const PathResolver& paths, ScenarioReads& reads, OutputLines& out)
    : frames_(frames), reads_(reads), out_(out), actions_(frames.runtime(), paths), placement_(paths), input_(frames, paths),
      device_(frames.runtime()),
      services_(frames.runtime()) {}

// Gives an empty string both when no key is a verb and when more than one is.
std::string ScenarioSteps::verbOf(const Json& step) {
    if (!step.is_object()) return "";
    std::string verb;
    for (auto it = step.begin(); it != step.end(); ++it) {
        if (!isVerb(it.key())) continue;
        if (!verb.empty()) return "";
        verb = it.key();
    }
    return verb;
}

std::optional<std::string> ScenarioSteps::check(const Json& step) {
    if (!step.is_object()) return "a step is an object with one verb, such as {\"run\": 1}";
    int verbs = 0;
    // Counted apart from verbOf(), whose empty result could not tell two verbs from none.
    for (auto it = step.begin(); it != step.end(); ++it) verbs += isVerb(it.key());
    if (verbs > 1) return "a step has one verb; this one has " + std::to_string(verbs);
    const std::string verb = verbOf(step);
    // An empty object has no first key to name, hence the guard.
    if (verb.empty()) return "unknown verb \"" + (step.empty() ? std::string() : step.begin().key()) + "\"";
    const auto allowed = companions(verb);
    // {"run": 1, "label": "x"} stops here, because "label" may stand only beside "read".
    for (auto it = step.begin(); it != step.end(); ++it)
        if (it.key() != verb && !allowed.count(it.key()))
            return fmt::format("unknown key \"{}\" beside \"{}\"", it.key(), verb);
    const Json& arg = step[verb];
    if (verb == "run") {
        if (!seconds(arg, true)) return "run needs a number of seconds, 0 or more (at most 1000000)";
        return std::nullopt;
    }
    if (verb == "frames") {
        // The type decides, not the value: 2.0 is a float and is refused.
        if (!arg.is_number_integer() || arg.get<long long>() < 0 || arg.get<long long>() > kMaxFrames)
            return "frames needs a whole number, 0 or more (at most 100000000)";
        return std::nullopt;
    }
    if (verb == "until") {
        if (auto e = ScenarioReads::check(arg)) return "until: " + *e;
        // Only its presence is tested, so null is a value that can be waited for.
        if (!step.contains("equals")) return "until needs \"equals\": the value to wait for";
        if (step.contains("timeout") && !seconds(step["timeout"], false))
            return "until: \"timeout\" needs a number of seconds above 0 (at most 1000000)";
        return std::nullopt;
    }
    if (verb == "read") {
        if (step.contains("label") && !step["label"].is_string()) return "read: \"label\" needs a string";
        if (!arg.is_array()) return ScenarioReads::check(arg);  // a single read stands for a list of one
        // Messages count reads from 1, so the entry at index 0 is "read 1".
        for (size_t i = 0; i < arg.size(); ++i)
            if (auto e = ScenarioReads::check(arg[i])) return fmt::format("read {}: {}", i + 1, *e);
        return std::nullopt;
    }
    if (ScenarioActions::handles(verb)) return ScenarioActions::check(verb, arg);
    if (ScenarioPlacement::handles(verb)) return ScenarioPlacement::check(verb, arg);
    if (ScenarioServices::handlesVerb(verb)) return ScenarioServices::checkVerb(verb, arg);
    if (ScenarioDevice::handles(verb)) return ScenarioDevice::check(verb, arg);
    if (ScenarioServiceVerbs::handles(verb)) return ScenarioServiceVerbs::check(verb, arg);
    return ScenarioInput::check(verb, arg);
}

// Looks up step[verb] without a test, which is why an unchecked step must not get here.
std::optional<std::string> ScenarioSteps::run(const Json& step) {
    const std::string verb = verbOf(step);
    const Json& arg = step[verb];
    if (verb == "run") {
        // At a frame time of 1/60, {"run": 1} becomes 60 frames; a length that is no whole number
        // of frames is rounded up.
        frames_.step(frames_.framesFor(arg.get<double>()));
        return std::nullopt;
    }
    if (verb == "frames") {
        frames_.step(arg.get<long>());
        return std::nullopt;
    }
    if (verb == "until") return until(step);
    if (verb == "read") {
        read(step);
        return std::nullopt;
    }
    if (ScenarioActions::handles(verb)) return actions_.run(verb, arg);
    if (ScenarioPlacement::handles(verb)) return placement_.run(verb, arg);
    if (ScenarioServices::handlesVerb(verb)) return ScenarioServices::run(frames_.runtime(), verb, arg);
    if (ScenarioDevice::handles(verb)) return device_.run(verb, arg);
    if (ScenarioServiceVerbs::handles(verb)) return services_.run(verb, arg);
    return input_.run(verb, arg);
}

std::optional<std::string> ScenarioSteps::until(const Json& step) {
    const Json& read = step["until"];
    const Json& wanted = step["equals"];
    const double timeout = step.contains("timeout") ? step["timeout"].get<double>() : kDefaultTimeout;
    // The timeout becomes a number of frames, so the wait does not depend on how fast the machine
    // runs.
    const long limit = frames_.framesFor(timeout);
    Json last;
    for (long i = 0;; ++i) {
        // Peeking keeps log lines and analytics events in place while waiting, so they pile up
        // until the whole list matches.
        last = reads_.evaluate(read, true);
        if (ScenarioReads::same(last, wanted)) {
            reads_.evaluate(read);  // a log or analytics wait moves on past what it saw
            return std::nullopt;
        }
        // Tested between the read and the step, so the state after the last frame is still
        // examined. A timeout of 0.05 s at 1/60 allows 3 frames and therefore 4 reads, and a value
        // that already matches costs no frame.
        if (i >= limit) break;
        frames_.step(1);
    }
    return fmt::format("{} did not give {} within {} s (last: {})", OutputLines::toLine(read),
                       OutputLines::toLine(wanted), timeout, OutputLines::toLine(OutputLines::tidy(last)));
}

void ScenarioSteps::read(const Json& step) {
    const Json& arg = step["read"];
    Json values = Json::array();
    // A single read is wrapped too, so "values" is a list in either case, in the order of the
    // reads.
    if (arg.is_array())
        for (auto& r : arg) values.push_back(reads_.evaluate(r));
    else values.push_back(reads_.evaluate(arg));
    const engine::Time& t = frames_.runtime().time();
    // The label key is written even when the step has none, with null as its value, so each line
    // has the same keys.
    Json line = {{"label", step.contains("label") ? step["label"] : Json(nullptr)},
                 {"frame", t.frameCount},
                 {"time", rounded(t.time)},
                 {"realtime", rounded(t.realtimeSinceStartup)},
                 {"values", OutputLines::tidy(values)}};
    out_.write(line);
}

}  // namespace quorvath_app
