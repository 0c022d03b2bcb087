/*
 * Checks and carries out the scenario steps that advance the game's frames, wait on a read or
 * print reads. checkVerb judges a step's arguments without running anything, and run then takes
 * them as already valid, so a step has to pass the check first. Frames advance through the shared
 * context's frame driver, while reads go through its catalogue. A wait reports failure as a
 * returned message; the other verbs return nothing, and a read writes one output line.
 */
#include "app/scenario/ScenarioTimeVerbs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/FrameDriver.hpp"
#include "app/OutputLines.hpp"
#include "app/scenario/ScenarioCatalogue.hpp"
#include "engine/base/Json.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

// Rounds to six decimals so printed times lose floating-point noise: 0.30000000000000004 becomes
// 0.3.
double rounded(double t) { return std::round(t * 1e6) / 1e6; }

// Far beyond any run, and small enough that frame counts stay exact.
constexpr double kMaxSeconds = 1e6;
constexpr long long kMaxFrames = 100'000'000;

bool seconds(const Json& j, bool zeroAllowed) {
    if (!j.is_number()) return false;
    const double s = j.get<double>();
    return std::isfinite(s) && s <= kMaxSeconds && (zeroAllowed ? s >= 0 : s > 0);
}

}  // namespace

const ScenarioNames& ScenarioTimeVerbs::names() {
    static const ScenarioNames n{
        {{"run", {}}, {"frames", {}}, {"until", {"equals", "timeout"}}, {"read", {"label"}}}, &checkVerb, {}, nullptr};
    return n;
}

std::optional<std::string> ScenarioTimeVerbs::checkVerb(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    if (verb == "run") {
        if (!seconds(arg, true)) return "run needs a number of seconds, 0 or more (at most 1000000)";
        return std::nullopt;
    }
    if (verb == "frames") {
        // The type test comes first because get would throw on a string. A value written 2.0 is
        // stored as a float and is refused too.
        if (!arg.is_number_integer() || arg.get<long long>() < 0 || arg.get<long long>() > kMaxFrames)
            return "frames needs a whole number, 0 or more (at most 100000000)";
        return std::nullopt;
    }
    if (verb == "until") {
        if (auto e = ScenarioCatalogue::checkRead(arg)) return "until: " + *e;
        if (!step.contains("equals")) return "until needs \"equals\": the value to wait for";
        if (step.contains("timeout") && !seconds(step["timeout"], false))
            return "until: \"timeout\" needs a number of seconds above 0 (at most 1000000)";
        return std::nullopt;
    }
    if (step.contains("label") && !step["label"].is_string()) return "read: \"label\" needs a string";
    if (!arg.is_array()) return ScenarioCatalogue::checkRead(arg);  // a single read stands for a list of one
    for (size_t i = 0; i < arg.size(); ++i)
        if (auto e = ScenarioCatalogue::checkRead(arg[i])) return fmt::format("read {}: {}", i + 1, *e);
    return std::nullopt;
}

std::optional<std::string> ScenarioTimeVerbs::run(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    if (verb == "run") {
        c_.frames.step(c_.frames.framesFor(arg.get<double>()));
        return std::nullopt;
    }
    if (verb == "frames") {
        c_.frames.step(arg.get<long>());
        return std::nullopt;
    }
    if (verb == "until") return until(step);
    read(step);
    return std::nullopt;
}

bool ScenarioTimeVerbs::same(const Json& a, const Json& b) {
    // The tolerance is absolute up to magnitude 1 and relative above it: 0.00001 near zero, but
    // 0.01 when comparing with 1000. This precedes the type test so that an integer can match a
    // float.
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::fabs(x - y) <= 1e-5 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // With equal sizes, finding each key of a in b proves the key sets match. contains must
        // come first, since indexing a const object with a missing key is undefined.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !same(it.value(), b[it.key()])) return false;
        return true;
    }
    return a == b;
}

std::optional<std::string> ScenarioTimeVerbs::until(const Json& step) {
    const Json& read = step["until"];
    // Indexed without a test, relying on checkVerb having refused a step that lacks it.
    const Json& wanted = step["equals"];
    const double timeout = step.contains("timeout") ? step["timeout"].get<double>() : kDefaultTimeout;
    const long limit = c_.frames.framesFor(timeout);
    Json last;
    for (long i = 0;; ++i) {
        // Peeking leaves the log and analytics positions alone, so entries pile up across frames
        // until the whole list matches.
        last = c_.catalogue.evaluate(read, true);
        if (same(last, wanted)) {
            c_.catalogue.evaluate(read);  // a log or analytics wait moves on past what it saw
            return std::nullopt;
        }
        // Tested after the read, so the state following the last frame still counts: a limit of 2
        // gives up to three reads and two frames.
        if (i >= limit) break;
        c_.frames.step(1);
    }
    return fmt::format("{} did not give {} within {} s (last: {})", OutputLines::toLine(read),
                       OutputLines::toLine(wanted), timeout, OutputLines::toLine(OutputLines::tidy(last)));
}

void ScenarioTimeVerbs::read(const Json& step) {
    const Json& arg = step["read"];
    Json values = Json::array();
    if (arg.is_array())
        for (auto& r : arg) values.push_back(c_.catalogue.evaluate(r));
    else values.push_back(c_.catalogue.evaluate(arg));
    const engine::Time& t = c_.frames.runtime().time();
    // The label key is written even when the step has none, as null, so lines keep one shape.
    Json line = {{"label", step.contains("label") ? step["label"] : Json(nullptr)},
                 {"frame", t.frameCount},
                 {"time", rounded(t.time)},
                 {"realtime", rounded(t.realtimeSinceStartup)},
                 {"values", OutputLines::tidy(values)}};
    c_.out.write(line);
}

}  // namespace quorvath_app
