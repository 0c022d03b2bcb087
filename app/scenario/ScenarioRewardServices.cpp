/*
 * Lets a scenario play the part of the device: it scripts review answers, notification permission,
 * push messages and the wall clock, and reads back the calendar and the permission state.
 * checkVerb and checkRead validate arguments on their own, while run and read look the services up
 * in the runtime at each call. The verbs work only on the simulated classes and report an error
 * when the runtime holds no such service. Their methods convert values without checking again, so
 * they depend on checkVerb having passed the step.
 */
#include "app/scenario/ScenarioRewardServices.hpp"

#include <cmath>
#include <set>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "platform/calendar/RewardCalendar.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "platform/notifications/SimulatedNotificationPermission.hpp"
#include "platform/push/SimulatedPushMessaging.hpp"
#include "platform/review/SimulatedReviewFlow.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

// Far beyond any wall-clock reading a scenario needs, and exact in a double.
constexpr double kMaxClockSeconds = 1e12;

// An empty object is refused too, as a step with no keys would do nothing. The object test comes
// first because it.key() throws on other types.
bool onlyKeys(const Json& arg, const std::set<std::string>& keys) {
    if (!arg.is_object() || arg.empty()) return false;
    for (auto it = arg.begin(); it != arg.end(); ++it)
        if (!keys.count(it.key())) return false;
    return true;
}

// Going through double avoids the overflow that an integer abs has on the smallest 64-bit value.
// Negative numbers pass: -86400 is accepted, 1.5 is not an integer and fails, and 2000000000000 is
// above the limit and fails.
bool wholeSeconds(const Json& j) { return j.is_number_integer() && std::fabs(j.get<double>()) <= kMaxClockSeconds; }

}  // namespace

ScenarioRewardServices::ScenarioRewardServices(ScenarioContext& context) : rt_(context.runtime) {}

const ScenarioNames& ScenarioRewardServices::names() {
    static const ScenarioNames n{{{"review", {}}, {"permission", {}}, {"push", {}}, {"clock", {}}},
                                 &checkVerb,
                                 {"calendar", "permission"},
                                 &checkRead};
    return n;
}

std::optional<std::string> ScenarioRewardServices::checkVerb(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    if (verb == "review") {
        if (!onlyKeys(arg, {"request", "launch"})) return "review is {\"request\": CODE, \"launch\": CODE}";
        // Each name is parsed here so that review can dereference the parsed result without a test
        // of its own.
        for (auto it = arg.begin(); it != arg.end(); ++it)
            if (!it.value().is_string() || !platform::reviewErrorFromName(it.value().get<std::string>()))
                return "review: \"" + it.key() + "\" needs an error code name such as \"NoError\" or \"NetworkError\"";
        return std::nullopt;
    }
    if (verb == "permission") {
        if (!onlyKeys(arg, {"granted", "answer"})) return "permission is {\"granted\": BOOL, \"answer\": BOOL}";
        for (auto it = arg.begin(); it != arg.end(); ++it)
            if (!it.value().is_boolean()) return "permission: \"" + it.key() + "\" needs true or false";
        return std::nullopt;
    }
    if (verb == "push") {
        // The three forms are tried in turn: a token alone, data alone, then a notification. The
        // size test keeps a token from being combined with other keys, which push would ignore
        // because it returns right after the token.
        if (arg.is_object() && arg.size() == 1 && arg.contains("token") && arg["token"].is_string())
            return std::nullopt;
        if (arg.is_object() && arg.size() == 1 && arg.contains("data") && arg["data"].is_object()) {
            for (auto it = arg["data"].begin(); it != arg["data"].end(); ++it)
                if (!it.value().is_string()) return "push: data values are strings";
            return std::nullopt;
        }
        // Title and body are required together, since push reads "body" whenever "title" is
        // present.
        if (onlyKeys(arg, {"title", "body", "data"}) && arg.contains("title") && arg["title"].is_string() &&
            arg.contains("body") && arg["body"].is_string() && (!arg.contains("data") || arg["data"].is_object()))
            return std::nullopt;
        return "push is {\"title\": T, \"body\": B}, {\"data\": {...}} or {\"token\": T}";
    }
    // Everything not matched above is checked as a clock step. The size test makes begin() the one
    // value present, so {"set": 0, "advance": 60} is refused instead of one key being dropped.
    if (!arg.is_object() || arg.size() != 1 || !(arg.contains("set") || arg.contains("advance")) ||
        !wholeSeconds(arg.begin().value()))
        return "clock is {\"set\": SECONDS} or {\"advance\": SECONDS}, whole seconds";
    return std::nullopt;
}

std::optional<std::string> ScenarioRewardServices::run(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    if (verb == "review") return review(arg);
    if (verb == "permission") return permission(arg);
    if (verb == "push") return push(arg);
    // No test for the name: a new verb needs its own branch above, or its argument would be
    // handled as a clock step.
    return clock(arg);
}

std::optional<std::string> ScenarioRewardServices::review(const Json& arg) {
    // dynamic_cast gives null both for a missing service and for one of another class, so the one
    // test below covers both. The other verbs follow the same pattern.
    auto* flow = dynamic_cast<platform::SimulatedReviewFlow*>(rt_.service<platform::ReviewFlow>());
    if (!flow) return "review: no simulated review flow";
    // The two answers are set independently; {"launch": "NetworkError"} leaves the request script
    // as it was.
    if (arg.contains("request")) flow->scriptRequest(*platform::reviewErrorFromName(arg["request"]));
    if (arg.contains("launch")) flow->scriptLaunch(*platform::reviewErrorFromName(arg["launch"]));
    return std::nullopt;
}

std::optional<std::string> ScenarioRewardServices::permission(const Json& arg) {
    auto* p = dynamic_cast<platform::SimulatedNotificationPermission*>(rt_.service<platform::NotificationPermission>());
    if (!p) return "permission: no simulated permission service";
    if (arg.contains("granted")) p->setGranted(platform::kPostNotifications, arg["granted"].get<bool>());
    if (arg.contains("answer")) p->setAnswer(arg["answer"].get<bool>());
    return std::nullopt;
}

std::optional<std::string> ScenarioRewardServices::push(const Json& arg) {
    auto* p = dynamic_cast<platform::SimulatedPushMessaging*>(rt_.service<platform::PushMessaging>());
    if (!p) return "push: no simulated push messaging";
    if (arg.contains("token")) {
        p->rotateToken(arg["token"].get<std::string>());
        return std::nullopt;
    }
    platform::PushMessage message;
    // Notification is filled in only when there is a title, so {"data": {"k": "v"}} is delivered
    // with data["k"] = "v" and no notification set by this code.
    if (arg.contains("data"))
        for (auto it = arg["data"].begin(); it != arg["data"].end(); ++it) message.data[it.key()] = it.value();
    if (arg.contains("title")) message.notification = platform::PushNotification{arg["title"], arg["body"]};
    p->deliver(std::move(message));
    return std::nullopt;
}

std::optional<std::string> ScenarioRewardServices::clock(const Json& arg) {
    auto* c = dynamic_cast<platform::SimulatedWallClock*>(rt_.service<platform::WallClock>());
    if (!c) return "clock: no simulated wall clock";
    // set takes a reading in absolute seconds and advance a difference. checkVerb allows exactly
    // one of them, so a missing "set" means "advance" is there.
    if (arg.contains("set")) c->set(arg["set"].get<std::int64_t>());
    else c->advance(arg["advance"].get<std::int64_t>());
    return std::nullopt;
}

std::optional<std::string> ScenarioRewardServices::checkRead(const std::string& kind, const Json& arg) {
    if (!arg.is_boolean() || !arg.get<bool>()) return "the " + kind + " read is written {\"" + kind + "\": true}";
    return std::nullopt;
}

// The argument is always true and nothing is consumed by reading, so the argument and peek go
// unnamed.
Json ScenarioRewardServices::read(const std::string& kind, const Json&, bool) {
    engine::Runtime& runtime = rt_;
    if (kind == "calendar") {
        auto* calendar = runtime.service<platform::RewardCalendar>();
        if (!calendar) return nullptr;
        return Json{
            {"day", calendar->currentDay()}, {"remaining", calendar->remainingText()}, {"ready", calendar->waitOver()}};
    }
    auto* p =
        dynamic_cast<platform::SimulatedNotificationPermission*>(runtime.service<platform::NotificationPermission>());
    // An absent or non-simulated service reads as null here, whereas the permission verb reports
    // it as an error.
    if (!p) return nullptr;
    return Json{{"granted", p->isGranted(platform::kPostNotifications)},
                {"requests", static_cast<int>(p->requests().size())}};
}

}  // namespace quorvath_app
