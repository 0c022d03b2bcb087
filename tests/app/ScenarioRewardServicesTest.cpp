// The verbs and reads that drive the simulated reward and start-up services.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/FrameDriver.hpp"
#include "app/OutputLines.hpp"
#include "app/PathResolver.hpp"
#include "app/scenario/ScenarioCatalogue.hpp"
#include "app/scenario/ScenarioRewardServices.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "platform/notifications/SimulatedNotificationPermission.hpp"
#include "platform/push/SimulatedPushMessaging.hpp"
#include "support/TestWorld.hpp"

using engine::Json;
using quorvath_app::ScenarioCatalogue;
using quorvath_app::ScenarioRewardServices;
using testing_support::TestWorld;

namespace {

// Covers the review, permission, push and clock verbs and the permission and calendar reads. One
// test passes arguments to the static checks, which return a reason on refusal and nothing on
// acceptance. The other runs steps through a catalogue over a test world and looks at the
// simulated services behind it, so a verb must really change the service and a read must report
// that change.
bool declares(const std::string& verb) {
    const auto& verbs = ScenarioRewardServices::names().verbs;
    return std::any_of(verbs.begin(), verbs.end(), [&](const auto& v) { return v.name == verb; });
}

// The runner's catalogue over a test world, printing nowhere.
struct Catalogue {
    // Members are initialised in the order they are declared, not in the order written here.
    // `catalogue` takes the other three, so it has to stay last; `out` is built from its own
    // initialiser just before it.
    explicit Catalogue(engine::Runtime& rt) : frames(rt, 1.0f / 60), paths(rt), catalogue(rt, frames, paths, out) {}
    quorvath_app::FrameDriver frames;
    quorvath_app::PathResolver paths;
    quorvath_app::OutputLines out{[](const std::string&) {}};
    ScenarioCatalogue catalogue;
};

}  // namespace

TEST(ScenarioRewardServices, MalformedArgumentsAreRefusedWithAReason) {
    struct Case {
        const char* verb;
        const char* arg;
        const char* fragment;  // empty: well formed
    };
    // Error code names are case sensitive. A push needs title and body together, or data, or a
    // token, so a title alone is refused. The clock takes either `set` or `advance`, in whole
    // seconds, and never both.
    const Case cases[] = {
        {"review", R"({"request": "NetworkError", "launch": "NoError"})", ""},
        {"review", R"({"request": "networkerror"})", "error code name"},
        {"review", R"({"answer": "NoError"})", "review is"},
        {"permission", R"({"granted": true, "answer": false})", ""},
        {"permission", R"({"granted": 1})", "true or false"},
        {"push", R"({"title": "T", "body": "B"})", ""},
        {"push", R"({"data": {"k": "v"}})", ""},
        {"push", R"({"token": "t"})", ""},
        {"push", R"({"title": "T"})", "push is"},
        {"push", R"({"data": {"k": 1}})", "strings"},
        {"clock", R"({"set": 1800000000})", ""},
        {"clock", R"({"advance": 86400})", ""},
        {"clock", R"({"advance": 0.5})", "whole seconds"},
        {"clock", R"({"set": 1, "advance": 2})", "clock is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.arg);
        EXPECT_TRUE(declares(c.verb));
        // The check receives the whole step, so the argument is wrapped under its verb first, as
        // in {"clock": {"advance": 86400}}.
        auto error = ScenarioRewardServices::checkVerb(c.verb, Json{{c.verb, Json::parse(c.arg)}});
        if (*c.fragment == 0) {
            // The streamed text is evaluated only when the expectation fails, and then `error`
            // does hold a value to dereference.
            EXPECT_FALSE(error.has_value()) << *error;
        } else {
            // Must be an assertion, since the next line dereferences `error`.
            ASSERT_TRUE(error.has_value());
            EXPECT_NE(error->find(c.fragment), std::string::npos) << *error;
        }
    }
    EXPECT_TRUE(ScenarioRewardServices::checkRead("calendar", Json(false)).has_value());
}

TEST(ScenarioRewardServices, TheyDriveTheSimulatedServicesAndReadThemBack) {
    TestWorld w;
    Catalogue c(w.rt());
    auto run = [&](const char* verb, const char* arg) { return c.catalogue.run(Json{{verb, Json::parse(arg)}}); };
    // Casting to a reference throws if the world holds another kind of clock, so the test fails
    // here and not at some later call.
    auto& clock = dynamic_cast<platform::SimulatedWallClock&>(*w.rt().service<platform::WallClock>());
    EXPECT_FALSE(run("clock", R"({"set": 1800000000})").has_value());
    EXPECT_FALSE(run("clock", R"({"advance": 86400})").has_value());
    // Advancing adds to the time that was set: 1800000000 + 86400 = 1800086400.
    EXPECT_EQ(clock.now(), 1800000000 + 86400);

    EXPECT_FALSE(run("permission", R"({"granted": true})").has_value());
    // Setting the answer beforehand is not itself a request, so the counter stays at 0.
    EXPECT_EQ(c.catalogue.evaluate(Json{{"permission", true}}), Json::parse(R"({"granted": true, "requests": 0})"));

    auto& push = dynamic_cast<platform::SimulatedPushMessaging&>(*w.rt().service<platform::PushMessaging>());
    std::vector<platform::PushMessage> got;
    // The listener is registered before the push is sent, and `got` must outlive any step that can
    // still deliver.
    push.onMessageReceived([&](const platform::PushMessage& m) { got.push_back(m); });
    EXPECT_FALSE(run("push", R"({"title": "T", "body": "B", "data": {"k": "v"}})").has_value());
    w.step();
    // Exactly one message is expected after the step, so a double delivery fails as well as a lost
    // one.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].notification->body, "B");
    EXPECT_EQ(got[0].data.at("k"), "v");

    const Json calendar = c.catalogue.evaluate(Json{{"calendar", true}});
    EXPECT_EQ(calendar["ready"], true);
    EXPECT_EQ(calendar["remaining"], "00:00:00");
}
