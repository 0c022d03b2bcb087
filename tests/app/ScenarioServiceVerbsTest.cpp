// The verbs and reads that drive the simulated reward and start-up services.
#include <gtest/gtest.h>

#include "app/ScenarioServiceVerbs.hpp"
#include "engine/core/Runtime.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "platform/notifications/SimulatedNotificationPermission.hpp"
#include "platform/push/SimulatedPushMessaging.hpp"
#include "support/TestWorld.hpp"

using engine::Json;
using quorvath_app::ScenarioServiceVerbs;
using testing_support::TestWorld;

// Tests the service verbs through their own class, with no catalogue in between. The first test
// passes arguments to the static checks and expects either nothing or a reason containing a given
// fragment. The second runs verbs on a test world, then confirms the effect on the simulated
// services and through the static reads.
TEST(ScenarioServiceVerbs, MalformedArgumentsAreRefusedWithAReason) {
    struct Case {
        const char* verb;
        const char* arg;
        const char* fragment;  // empty: well formed
    };
    // The cases come in near pairs, so that one detail decides each refusal: NetworkError against
    // networkerror, 86400 against 0.5, or a title with a body against a title alone.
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
        // Adds the verb and its argument to every failure inside this pass of the loop, which
        // would otherwise not say which case broke.
        SCOPED_TRACE(std::string(c.verb) + " " + c.arg);
        EXPECT_TRUE(ScenarioServiceVerbs::handles(c.verb));
        // The check takes the bare argument, with the verb passed separately and not wrapped
        // around it.
        auto error = ScenarioServiceVerbs::check(c.verb, Json::parse(c.arg));
        if (*c.fragment == 0) {
            EXPECT_FALSE(error.has_value()) << *error;
        } else {
            // Stops the test before the next line dereferences an empty result.
            ASSERT_TRUE(error.has_value());
            EXPECT_NE(error->find(c.fragment), std::string::npos) << *error;
        }
    }
    // The calendar read takes no false: the argument is checked even though it selects nothing.
    EXPECT_TRUE(ScenarioServiceVerbs::checkRead("calendar", Json(false)).has_value());
}

TEST(ScenarioServiceVerbs, TheyDriveTheSimulatedServicesAndReadThemBack) {
    TestWorld w;
    ScenarioServiceVerbs verbs(w.rt());
    auto& clock = dynamic_cast<platform::SimulatedWallClock&>(*w.rt().service<platform::WallClock>());
    EXPECT_FALSE(verbs.run("clock", Json::parse(R"({"set": 1800000000})")).has_value());
    EXPECT_FALSE(verbs.run("clock", Json::parse(R"({"advance": 86400})")).has_value());
    // The second verb moves the clock on from the time the first one set, giving 1800086400.
    EXPECT_EQ(clock.now(), 1800000000 + 86400);

    EXPECT_FALSE(verbs.run("permission", Json::parse(R"({"granted": true})")).has_value());
    // The read is static and takes the runtime, so its answer comes from the world's service and
    // not from anything kept in `verbs`.
    EXPECT_EQ(ScenarioServiceVerbs::evaluateRead(w.rt(), "permission"), Json::parse(R"({"granted": true, "requests": 0})"));

    auto& push = dynamic_cast<platform::SimulatedPushMessaging&>(*w.rt().service<platform::PushMessaging>());
    std::vector<platform::PushMessage> got;
    push.onMessageReceived([&](const platform::PushMessage& m) { got.push_back(m); });
    EXPECT_FALSE(verbs.run("push", Json::parse(R"({"title": "T", "body": "B", "data": {"k": "v"}})")).has_value());
    w.step();
    // Asserted, not just expected, because the lines below index the first message.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].notification->body, "B");
    EXPECT_EQ(got[0].data.at("k"), "v");

    // Read after the clock verbs have moved the world's time. A reward that is ready shows no time
    // remaining.
    const Json calendar = ScenarioServiceVerbs::evaluateRead(w.rt(), "calendar");
    EXPECT_EQ(calendar["ready"], true);
    EXPECT_EQ(calendar["remaining"], "00:00:00");
}
