// Scenario errors: the binary prints which step failed and why, exits 1, and never crashes.
#include <gtest/gtest.h>

#include "ScenarioProcessTest.hpp"

#include "engine/base/Json.hpp"

using app_tests::ProcessResult;
using app_tests::ScenarioProcessTest;
using engine::Json;

namespace {
struct ScenarioErrors : ScenarioProcessTest {
    // The run's one error object; fails the test unless it ended with exit code 1.
    static Json errorOf(const ProcessResult& r) {
        // These are EXPECT checks because an ASSERT can't be used in a function that returns a
        // value; each attaches the whole output of the run.
        EXPECT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.exitCode, 1) << r.describe();
        EXPECT_TRUE(r.withKey("done").empty()) << r.describe();
        auto errors = r.withKey("error");
        EXPECT_EQ(errors.size(), 1u) << r.describe();
        // With no error line, the caller gets an empty object, so lookups through value() fall
        // back to their defaults and fail as ordinary expectations.
        return errors.empty() ? Json::object() : errors[0]["error"];
    }
};

// One row of the table in EachBadStepNamesItsNumberVerbAndReason, which runs every row as a
// scenario of its own.
struct StepErrorCase {
    const char* steps;  // the scenario's steps, the failing one last
    // Counted from 1 over the whole list, so a bad step after one good step is 2.
    int step;
    // Empty when no single verb can be named: the step has an unknown verb or two verbs at once.
    const char* verb;
    const char* fragment;  // part of the message
};
}  // namespace

// The press is well formed and fails only when it is carried out, so steps 1 and 2 have already
// run and the "before" read is in the output.
TEST_F(ScenarioErrors, PressOnAMissingObjectNamesTheStepAndThePath) {
    auto r = runScenario(R"({"scene": "Fixture", "steps": [
        {"run": 0.1},
        {"read": {"scene": true}, "label": "before"},
        {"press": "Canvas/Panel/No Such Button"},
        {"read": {"scene": true}, "label": "after"}]})");
    Json e = errorOf(r);
    EXPECT_EQ(e["step"], 3);
    EXPECT_EQ(e["verb"], "press");
    EXPECT_NE(e["message"].get<std::string>().find("Canvas/Panel/No Such Button"), std::string::npos) << e;
    EXPECT_EQ(r.withKey("label").size(), 1u) << "reads before the failure print; none after";
    EXPECT_NE(r.err.find("scenario step 3 (press)"), std::string::npos) << "the error is logged too\n" << r.err;
}

TEST_F(ScenarioErrors, MalformedJsonNamesLineAndColumn) {
    // The third line is two spaces, then {"run" 2}. The brace is in column 3, the quoted key fills
    // columns 4 to 8, and the 2 found where a colon belongs is in column 10.
    auto r = runScenario("{\"scene\": \"Fixture\", \"steps\": [\n  {\"run\": 1},\n  {\"run\" 2}\n]}\n");
    Json e = errorOf(r);
    EXPECT_EQ(e["line"], 3) << e;
    EXPECT_EQ(e["column"], 10) << e;
    EXPECT_NE(e["message"].get<std::string>().find(":3:10:"), std::string::npos) << e;
    // Text that doesn't parse has no steps yet, so the error gives a place in the file instead of
    // a step number.
    EXPECT_FALSE(e.contains("step"));
}

TEST_F(ScenarioErrors, EachBadStepNamesItsNumberVerbAndReason) {
    // The rows mix two kinds of failure: steps that are wrong as written, such as an unknown key,
    // and steps that are well formed but can't be done in the Fixture scene, such as a tap on an
    // object without a collider. Both must give the same error shape. Rows of the second kind
    // depend on the names and components in that scene, so changing the fixture can break them.
    const std::vector<StepErrorCase> cases = {
        {R"({"jump": 1})", 1, "", "unknown verb \"jump\""},
        {R"({"run": 1}, {"run": -1})", 2, "run", "0 or more"},
        {R"({"frames": 1.5})", 1, "frames", "whole number"},
        {R"({"run": 1, "frames": 2})", 1, "", "one verb"},
        {R"({"run": 1, "label": "x"})", 1, "run", "unknown key \"label\""},
        {R"({"read": [{"scene": true}, {"colour": "Player"}]})", 1, "read", "unknown read \"colour\""},
        {R"({"read": {"scene": false}})", 1, "read", "{\"scene\": true}"},
        {R"({"until": {"scene": true}})", 1, "until", "equals"},
        {R"({"until": {"scene": true}, "equals": "Elsewhere", "timeout": 0.5})", 1, "until", "within 0.5 s"},
        {R"({"press": "Canvas/Panel"})", 1, "press", "has no Button"},
        {R"({"press": "Hidden"})", 1, "press", "has no Button"},
        {R"({"tap": "Nobody"})", 1, "tap", "no object at \"Nobody\""},
        {R"({"tap": "Player"})", 1, "tap", "has no collider"},
        {R"({"tap": "Behind Camera"})", 1, "tap", "behind the main camera"},
        {R"({"tap": "Far Right"})", 1, "tap", "off screen"},
        {R"({"call": {"object": "Run State", "component": "Gen", "method": "Explode"}})", 1, "call", "Explode"},
        {R"({"call": {"object": "Run State", "component": "Camera", "method": "ResetMe"}})", 1, "call",
         "no Camera component"},
        {R"({"call": {"object": "Nobody", "component": "Gen", "method": "ResetMe"}})", 1, "call", "\"Nobody\""},
        {R"({"call": {"object": "Run State", "component": "Gen", "method": "ResetMe", "arg": [1]}})", 1, "call", "arg"},
        {R"({"message": {"object": "Player", "name": "Hello"}})", 1, "message", "receives \"Hello\""},
        {R"({"set": {"object": "Main Camera", "component": "Camera", "field": "fieldOfView", "value": "wide"}})", 1,
         "set", "fieldOfView"},
        {R"({"set": {"object": "Main Camera", "component": "Camera", "field": "zoom", "value": 1}})", 1, "set",
         "no field \"zoom\""},
        {R"({"prefs": {"Money": [1, 2]}})", 1, "prefs", "Money"},
        {R"({"gen": {"noSuchField": 1}})", 1, "gen", "noSuchField"},
        {R"({"gen": {"GameMode": "one"}})", 1, "gen", "GameMode"},
        {R"({"load": "No Such Scene"})", 1, "load", "No Such Scene"},
        {R"({"pointer": {"x": 1}})", 1, "pointer", "\"y\""},
        {R"({"axis": {"Horizontal": "left"}})", 1, "axis", "Horizontal"},
        {R"({"button": 3})", 1, "button", "name"},
        {R"({"run": 1}, {"place": {"object": "Nobody", "position": [0, 0, 0]}})", 2, "place",
         "no object at \"Nobody\""},
        {R"({"place": {"object": "Player"}})", 1, "place", "\"position\" or \"rotation\""},
        {R"({"place": {"object": "Player", "position": [0, 0]}})", 1, "place", "[x, y, z]"},
        {R"({"place": {"object": "Player", "rotation": [0, "a", 0]}})", 1, "place", "\"rotation\""},
        {R"({"place": {"object": "Player", "position": [0, 0, 0], "scale": 2}})", 1, "place", "unknown key \"scale\""},
        {R"({"place": {"object": "Player", "position": [0, 0, 0], "local": 1}})", 1, "place", "\"local\""},
        {R"({"setActive": {"object": "Nobody", "active": true}})", 1, "setActive", "no object at \"Nobody\""},
        {R"({"setActive": {"object": "Player"}})", 1, "setActive", "\"active\""},
        {R"({"setActive": "Player"})", 1, "setActive", "needs an object"},
        {R"({"mobile": "yes"})", 1, "mobile", "true or false"},
        {R"({"touches": {"x": 1, "y": 2}})", 1, "touches", "a list of touches"},
        {R"({"touches": [{"x": 1, "y": 2}, {"x": 1}]})", 1, "touches", "touch 2"},
        {R"({"touches": [{"x": 1, "y": 2, "phase": "Lifted"}]})", 1, "touches", "Began, Moved"},
        {R"({"touches": [{"x": 1, "y": 2, "id": 0.5}]})", 1, "touches", "\"id\""},
        {R"({"touches": [{"x": 1, "y": 2, "finger": 1}]})", 1, "touches", "unknown key \"finger\""},
        {R"({"ad": "explode"})", 1, "ad", "\"close\", \"click\""},
        {R"({"ad": {"failLoad": "banner"}})", 1, "ad", "FORMAT"},
        {R"({"ad": "close"})", 1, "ad", "no ad is on screen"},
        {R"({"purchase": "refund"})", 1, "purchase", "\"succeed\", \"fail\" or \"cancel\""},
        {R"({"read": {"purchases": 1}})", 1, "read", "{\"purchases\": true}"},
        {R"({"device": "French"})", 1, "device", "{\"language\": NAME}"},
        {R"({"device": {"language": "French", "region": "FR"}})", 1, "device", "{\"language\": NAME}"},
    };
    for (auto& c : cases) {
        // All rows share the same expectations, so the trace is what tells which one failed.
        SCOPED_TRACE(c.steps);
        // The row's text is pasted between the list brackets, so a row may hold several steps
        // separated by commas: {"run": 1}, {"run": -1} becomes a list of two, and the error must
        // name step 2.
        auto r = runScenario(std::string(R"({"scene": "Fixture", "steps": [)") + c.steps + "]}");
        Json e = errorOf(r);
        // A missing step number reads as 0, which no row expects.
        EXPECT_EQ(e.value("step", 0), c.step) << e;
        // A missing verb reads as an empty string, so the rows with an empty verb accept an error
        // that leaves it out as well as one that gives it empty.
        EXPECT_EQ(e.value("verb", std::string()), c.verb) << e;
        // Only a fragment is matched, which leaves the rest of the message free to change.
        EXPECT_NE(e.value("message", std::string()).find(c.fragment), std::string::npos) << e;
    }
}

// The counterpart of the missing button test: an unknown verb shows in the text alone, so the
// valid read in step 2 must not print even though it comes first.
TEST_F(ScenarioErrors, MalformedStepsFailBeforeAnyFrameRuns) {
    auto r = runScenario(R"({"scene": "Fixture", "steps": [
        {"run": 1}, {"read": {"scene": true}, "label": "ran"}, {"tapp": "Player"}]})");
    Json e = errorOf(r);
    EXPECT_EQ(e["step"], 3);
    EXPECT_TRUE(r.withKey("label").empty()) << "the scenario was checked whole before it ran";
}

TEST_F(ScenarioErrors, UntilTimesOutAfterItsTimeoutInFrames) {
    auto r = runScenario(R"({"scene": "Fixture", "steps": [
        {"until": {"exists": "Nobody"}, "equals": true, "timeout": 0.25},
        {"read": {"scene": true}}]})",
                         {"--log-json"});
    Json e = errorOf(r);
    EXPECT_EQ(e["step"], 1);
    // Asking whether a missing object exists gives false rather than an error, so the step keeps
    // waiting until 0.25 s have passed, and the message then reports the last value it saw.
    EXPECT_NE(e["message"].get<std::string>().find("(last: false)"), std::string::npos) << e;
}

TEST_F(ScenarioErrors, FilesThatAreNotScenariosAreRefused) {
    // These fail as whole files, before any step is considered by number. The first is valid JSON
    // but not an object, while the empty text isn't JSON at all and so gets the parser's own
    // message.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"("just text")", "\"steps\" list"},
        {R"({"scene": "Fixture"})", "needs a \"steps\" list"},
        {R"({"scene": 3, "steps": []})", "scene name"},
        {R"({"scene": "Fixture", "steps": [], "extra": 1})", "unknown key \"extra\""},
        {R"({"scene": "Fixture", "steps": [1]})", "a step is an object"},
        {"", "parse error"},
    };
    for (auto& [text, fragment] : cases) {
        SCOPED_TRACE(text);
        Json e = errorOf(runScenario(text));
        EXPECT_NE(e.value("message", std::string()).find(fragment), std::string::npos) << e;
    }
}

TEST_F(ScenarioErrors, AMissingFileOrSceneIsAnErrorNotACrash) {
    // Nothing writes absent.json, and the temporary folder is new, so the path can't exist.
    Json missing = errorOf(runFile((tmp_.path() / "absent.json").string()));
    EXPECT_NE(missing["message"].get<std::string>().find("cannot be read"), std::string::npos) << missing;

    // The scenario itself is well formed here; only the scene it names is missing.
    Json scene = errorOf(runScenario(R"({"scene": "Nowhere", "steps": [{"run": 1}]})"));
    EXPECT_NE(scene["message"].get<std::string>().find("\"Nowhere\""), std::string::npos) << scene;
    // The scene is needed before step 1 can run, so the error belongs to no step.
    EXPECT_FALSE(scene.contains("step"));
}

TEST_F(ScenarioErrors, StrangeTextInAScenarioPrintsAsValidJson) {
    // Broken UTF-8 and control characters come back as JSON text, not a crash.
    auto r = runScenario(
        "{\"scene\": \"Fixture\", \"steps\": [{\"read\": {\"prefs\": \"\xff\\u0001\"}, \"label\": \"odd\"}]}");
    // Only a normal exit is required, so the test accepts either outcome, a refused scenario or a
    // completed one.
    EXPECT_TRUE(r.exited) << r.describe();
    // Called for its checks alone: each stdout line that isn't valid JSON fails the test.
    r.json();
}
