// What a player hears and sees drawn, read through the real binary on the fixture stage:
// audio events, animator and clip-player state, material colours, and the touch input.
#include <gtest/gtest.h>

#include "ScenarioProcessTest.hpp"

#include "engine/base/Json.hpp"

using app_tests::ScenarioProcessTest;
using engine::Json;

namespace {
// Drives the Stage scene through the program and checks reads of sound, animation and material
// state. Most tests read once, change something with a `call` or `set` step, and read again in the
// same run, so the order of the steps is part of what is tested. The last test turns to malformed
// reads and checks the error the program reports for each.
struct ScenarioSeenAndHeard : ScenarioProcessTest {};
}  // namespace

TEST_F(ScenarioSeenAndHeard, AudioReadGivesEachEventOnceWithClipSourceAndPitch) {
    // A frame runs before the first read so that a source that plays on awake has started by then.
    auto r = runOk(R"({"scene": "Stage", "steps": [
        {"frames": 1}, {"read": {"audio": true}, "label": "awake"},
        {"read": {"audio": true}, "label": "again"},
        {"call": {"object": "Quiet Speaker", "component": "AudioSource", "method": "Play"}},
        {"call": {"object": "Speaker", "component": "AudioSource", "method": "Stop"}},
        {"read": {"audio": true}, "label": "calls"}]})");
    const Json awake = r.values("awake")[0];
    ASSERT_EQ(awake.size(), 1u) << "only the source that plays on awake: " << awake;
    EXPECT_EQ(awake[0]["kind"], "play");
    EXPECT_EQ(awake[0]["clip"], "Beep");
    EXPECT_EQ(awake[0]["source"], "Speaker");
    // The comparison allows for a few units in the last place, which suits values that passed
    // through JSON text.
    EXPECT_DOUBLE_EQ(awake[0]["pitch"].get<double>(), 1.5);
    EXPECT_EQ(awake[0]["oneShot"], false);
    EXPECT_DOUBLE_EQ(awake[0]["volume"].get<double>(), 1.0);
    EXPECT_EQ(r.values("again")[0], Json::array()) << "what was read is not given again";

    const Json calls = r.values("calls")[0];
    // The Beep from awake was already read, so just the two calls remain, in the order they were
    // made: first the play, then the stop.
    ASSERT_EQ(calls.size(), 2u) << calls;
    EXPECT_EQ(calls[0]["kind"], "play");
    EXPECT_EQ(calls[0]["source"], "Quiet Speaker");
    EXPECT_DOUBLE_EQ(calls[0]["pitch"].get<double>(), 1.0);
    EXPECT_EQ(calls[1]["kind"], "stop");
    EXPECT_EQ(calls[1]["source"], "Speaker");
}

TEST_F(ScenarioSeenAndHeard, AnimatorReadGivesStateSpeedAndParameters) {
    // Naming only the object gives its whole state, while adding a parameter gives that
    // parameter's bare value. The last two reads ask for an object without an Animator and for one
    // that doesn't exist.
    auto r = runOk(R"({"scene": "Stage", "steps": [
        {"frames": 1},
        {"read": [{"animator": "Runner"},
                  {"animator": {"object": "Runner", "bool": "Jump"}},
                  {"animator": {"object": "Runner", "trigger": "Hit"}},
                  {"animator": {"object": "Runner", "float": "Speed"}},
                  {"animator": {"object": "Runner", "integer": "Lane"}},
                  {"animator": "Lamp"}, {"animator": "Nobody"}], "label": "start"},
        {"set": {"object": "Runner", "component": "Animator", "field": "speed", "value": 2}},
        {"read": {"animator": "Runner"}, "label": "faster"}]})");
    const Json start = r.values("start");
    EXPECT_EQ(start[0]["state"], "Idle") << "the default state, not the first one";
    EXPECT_DOUBLE_EQ(start[0]["speed"].get<double>(), 1.0);
    // One frame has passed, so the time must have moved off 0 but still be close to it. The loose
    // bounds avoid tying the test to the clip's length or the frame step.
    EXPECT_GT(start[0]["normalizedTime"].get<double>(), 0.0);
    EXPECT_LT(start[0]["normalizedTime"].get<double>(), 0.05);
    EXPECT_EQ(start[1], false);
    EXPECT_EQ(start[2], false);
    EXPECT_EQ(start[3], 0.0);
    EXPECT_EQ(start[4], 0);
    EXPECT_TRUE(start[5].is_null()) << "an object without an Animator";
    EXPECT_TRUE(start[6].is_null());
    // No frame runs between the `set` and this read, so the new speed has to be visible at once.
    EXPECT_DOUBLE_EQ(r.values("faster")[0]["speed"].get<double>(), 2.0);
}

TEST_F(ScenarioSeenAndHeard, AnimationReadGivesWhetherAndWhichClipPlays) {
    // Rise plays once, for 0.5 s.
    auto r = runOk(R"({"scene": "Stage", "steps": [
        {"frames": 1}, {"read": [{"animation": "Lift"}, {"animation": "Still Lift"}, {"animation": "Lamp"}],
                        "label": "start"},
        {"run": 1}, {"read": {"animation": "Lift"}, "label": "ended"},
        {"call": {"object": "Still Lift", "component": "Animation", "method": "Play"}},
        {"read": {"animation": "Still Lift"}, "label": "played"}]})");
    // A stopped player still gives an object, with a null clip, whereas an object without the
    // component gives null as a whole.
    const Json playing = Json{{"playing", true}, {"clip", "Rise"}};
    const Json stopped = Json{{"playing", false}, {"clip", nullptr}};
    EXPECT_EQ(r.values("start"), Json::array({playing, stopped, nullptr}));
    // Running for 1 outlasts the 0.5 s clip, so Lift has stopped by itself without a Stop call.
    EXPECT_EQ(r.values("ended"), Json::array({stopped}));
    // The read follows the call directly, so playing must be reported before another frame has
    // run.
    EXPECT_EQ(r.values("played"), Json::array({playing}));
}

TEST_F(ScenarioSeenAndHeard, MaterialReadGivesTheDrawnColourOfAProperty) {
    auto r = runOk(R"({"scene": "Stage", "steps": [
        {"read": [{"material": "Lamp"},
                  {"material": {"object": "Lamp", "property": "_EmissionColor"}},
                  {"material": {"object": "Lamp", "property": "_Color", "slot": 0}},
                  {"material": {"object": "Lamp", "property": "_RimColor"}},
                  {"material": {"object": "Lamp", "slot": 1}},
                  {"material": "Bare Box"}, {"material": "Runner"}], "label": "glow"},
        {"set": {"object": "Lamp", "component": "MeshRenderer", "field": "sharedMaterials", "value": ["Materials/Plain"]}},
        {"read": [{"material": "Lamp"}, {"material": {"object": "Lamp", "property": "_EmissionColor"}}],
         "label": "plain"}]})");
    // Colours are lists of red, green, blue and alpha. Here the same red is expected twice,
    // because a read without property or slot gives the same as asking for `_Color` in slot 0.
    const Json red = Json::array({1.0, 0.0, 0.0, 1.0});
    EXPECT_EQ(r.values("glow"),
              Json::array({red, Json::array({0.0, 0.5, 1.0, 1.0}), red, nullptr, nullptr, nullptr, nullptr}));
    // The `set` swaps the Lamp's materials between the reads, so the old emission colour must be
    // gone too and not linger from the first material.
    EXPECT_EQ(r.values("plain"), Json::array({Json::array({1.0, 1.0, 1.0, 1.0}), nullptr}))
        << "a material without a main colour draws white";
}

TEST_F(ScenarioSeenAndHeard, MalformedReadsNameTheStepAndTheRead) {
    // Each malformed read is paired with a piece of the message it must cause, so the rest of the
    // wording may change freely.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"audio": false})", "{\"audio\": true}"},
        {R"({"animator": {"object": "Runner"}})", "names one parameter"},
        {R"({"animator": {"object": "Runner", "bool": "A", "trigger": "B"}})", "names one parameter"},
        {R"({"animator": {"object": "Runner", "colour": "A"}})", "unknown key \"colour\""},
        {R"({"animator": {"object": "Runner", "bool": 3}})", "\"bool\" needs a name"},
        {R"({"animation": 3})", "needs a string"},
        {R"({"material": {"property": "_Color"}})", "{\"object\": PATH"},
        {R"({"material": {"object": "Lamp", "slot": -1}})", "\"slot\""},
        {R"({"material": {"object": "Lamp", "property": 1}})", "\"property\""},
        {R"({"touches": "yes"})", "{\"touches\": true}"},
    };
    for (auto& [read, fragment] : cases) {
        SCOPED_TRACE(read);
        // The pieces join into, for example, {"scene": "Stage", "steps": [{"run": 1}, {"read":
        // {"animation": 3}}]}. runScenario is used because runOk would demand exit code 0. Each
        // case needs its own run, as a refused scenario exits with a single error.
        auto r = runScenario(std::string(R"({"scene": "Stage", "steps": [{"run": 1}, {"read": )") + read + "}]}");
        EXPECT_EQ(r.exitCode, 1) << r.describe();
        auto errors = r.withKey("error");
        ASSERT_EQ(errors.size(), 1u) << r.describe();
        const Json e = errors[0]["error"];
        // Steps count from 1, and the harmless `run` in front makes the bad read number 2, so a
        // report that always named the first step would fail.
        EXPECT_EQ(e["step"], 2);
        EXPECT_EQ(e["verb"], "read");
        EXPECT_NE(e["message"].get<std::string>().find(fragment), std::string::npos) << e;
    }
}
