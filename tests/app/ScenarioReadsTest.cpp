// Every scenario read and the path rules, run through the real binary against the fixture scene.
#include <gtest/gtest.h>

#include "ScenarioProcessTest.hpp"

#include "engine/base/Json.hpp"

using app_tests::ScenarioProcessTest;
using engine::Json;

namespace {
// Sends scenario text through the program and compares the values printed under each read's label.
// A table covers the single reads in one run, and further tests cover path forms, the effect of a
// button press, log reads and where log lines are printed. These runs each get a fresh data folder
// from the base fixture. The persistence test starts the program itself, because its two runs must
// share one folder.
struct ScenarioReads : ScenarioProcessTest {};

// One read of the fixture scene at its first frame, and the value it gives.
struct ReadCase {
    // JSON text, pasted unchanged into the step's list of reads and shown when its value is wrong.
    const char* read;
    Json expected;
};
}  // namespace

TEST_F(ScenarioReads, EachReadGivesItsValueAndNullForWhatIsMissing) {
    // What is missing mostly reads as null, be it an object, a component, a field or a stored key.
    // The exceptions are `exists`, which answers false, and `count`, which answers 0. An inactive
    // object such as Hidden/Inner still exists, but its `active` is false.
    const std::vector<ReadCase> cases = {
        {R"({"scene": true})", "Fixture"},
        {R"({"prefs": "Money"})", nullptr},
        {R"({"gen": "GameMode"})", 0},
        {R"({"gen": "noSuchField"})", nullptr},
        {R"({"field": {"object": "Main Camera", "component": "Camera", "field": "fieldOfView"}})", 60.0},
        {R"({"field": {"object": "Main Camera", "component": "Camera", "field": "nope"}})", nullptr},
        {R"({"field": {"object": "Main Camera", "component": "Button", "field": "interactable"}})", nullptr},
        {R"({"field": {"object": "Nobody", "component": "Camera", "field": "fieldOfView"}})", nullptr},
        {R"({"active": "Player"})", true},
        {R"({"active": "Hidden/Inner"})", false},
        {R"({"active": "Nobody"})", nullptr},
        {R"({"exists": "Hidden/Inner"})", true},
        {R"({"exists": "Nobody"})", false},
        {R"({"position": "Player"})", Json::array({1.0, 2.0, 3.0})},
        {R"({"position": "Marker"})", Json::array({0.0, 4.0, 0.0})},
        {R"({"position": "Nobody"})", nullptr},
        {R"({"rotation": "Player"})", Json::array({0.0, 90.0, 0.0})},
        {R"({"text": "Canvas/Panel/Title"})", "Quorvath"},
        {R"({"text": "Sign"})", "Sign text"},
        {R"({"text": "Player"})", nullptr},
        {R"({"count": {"tag": "Coin"}})", 1},
        {R"({"count": {"type": "Button"}})", 5},
        {R"({"count": {"type": "NoSuchType"}})", 0},
        {R"({"timescale": true})", 1.0},
        {R"({"analytics": true})", Json::array()},
        {R"({"log": true})", Json::array()},
    };
    // All reads are joined into the list of one step, so the program starts once for the whole
    // table. The values come back in the order of the list, which is why values[i] belongs to
    // cases[i].
    std::string reads;
    for (auto& c : cases) reads += (reads.empty() ? "" : ", ") + std::string(c.read);
    auto r = runOk(R"({"scene": "Fixture", "steps": [{"read": [)" + reads + R"(], "label": "all"}]})");
    Json values = r.values("all");
    // A missing or extra value would shift every later pair, so the test stops here before it
    // compares by index.
    ASSERT_EQ(values.size(), cases.size()) << r.describe();
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(values[i], cases[i].expected) << cases[i].read;
}

TEST_F(ScenarioReads, PathsFindTagsTypesClonesAndInactiveObjects) {
    // The raw string has its own delimiter because the text holds "Coin(Clone)", whose closing
    // bracket and quote would end a plain raw string early.
    auto r = runOk(R"json({"scene": "Fixture", "steps": [{"read": [
        {"position": "tag:Player"}, {"position": "type:Animation"}, {"exists": "Coin(Clone)"},
        {"exists": "Coin"}, {"exists": "tag:Nobody"}, {"exists": "type:Nothing"},
        {"text": "type:Text"}, {"exists": "Canvas/Panel/Nope"}, {"exists": ""}], "label": "paths"}]})json");
    EXPECT_EQ(r.values("paths"), Json::array({Json::array({1.0, 2.0, 3.0}), Json::array({0.0, 0.0, 0.0}), true, true,
                                              false, false, "Quorvath", false, false}));
}

TEST_F(ScenarioReads, CountsFollowWhatIsActive) {
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"press": "Canvas/Panel/Show Coin Button"},
        {"read": [{"count": {"tag": "Coin"}}, {"active": "Coin"}], "label": "shown"}]})");
    // The untouched scene counts one active Coin, as the table test shows. The press activates
    // another, which raises the count to 2, so counting by tag passes over inactive objects.
    EXPECT_EQ(r.values("shown"), Json::array({2, true}));
}

TEST_F(ScenarioReads, LogGivesTheLinesSinceTheLastLogRead) {
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"press": "Canvas/Panel/Broken Button"},
        {"read": {"log": true}, "label": "first"},
        {"read": {"log": true}, "label": "again"}]})");
    // The values form a list with one entry per read, and a log read is itself a list, so [0]
    // picks the log lines. For the same reason an empty second read looks like a list holding an
    // empty list.
    Json first = r.values("first")[0];
    ASSERT_EQ(first.size(), 1u) << r.describe();
    EXPECT_EQ(first[0]["level"], "error");
    EXPECT_NE(first[0]["text"].get<std::string>().find("NoSuchMethod"), std::string::npos);
    EXPECT_EQ(r.values("again"), Json::array({Json::array()}));
}

TEST_F(ScenarioReads, LogJsonPrintsLogLinesOnStdoutInsteadOfStderr) {
    const std::string scenario = R"({"scene": "Fixture", "steps": [{"press": "Canvas/Panel/Broken Button"}]})";
    // runOk demands exit code 0, so this also shows that a button wired to an unknown method logs
    // an error without failing the scenario.
    auto plain = runOk(scenario);
    EXPECT_TRUE(plain.withKey("log").empty());
    EXPECT_NE(plain.err.find("NoSuchMethod"), std::string::npos) << plain.describe();

    auto json = runOk(scenario, {"--log-json"});
    auto logs = json.withKey("log");
    ASSERT_EQ(logs.size(), 1u) << json.describe();
    EXPECT_EQ(logs[0]["log"]["level"], "error");
    EXPECT_NE(logs[0]["log"]["text"].get<std::string>().find("NoSuchMethod"), std::string::npos);
    // With the flag the line must also vanish from stderr, or it would be reported twice.
    EXPECT_EQ(json.err.find("NoSuchMethod"), std::string::npos);
}

TEST_F(ScenarioReads, StoreValuesPersistInTheDataFolderBetweenRuns) {
    // The folder is made once and passed to both runs. The fixture's own helpers create a new one
    // per run, which would lose the stored value in between.
    const auto data = tmp_.fresh("kept").string();
    auto first = tmp_.write("first.json", R"({"scene": "Fixture", "steps": [{"prefs": {"Money": 250}}]})");
    auto second =
        tmp_.write("second.json", R"({"scene": "Fixture", "steps": [{"read": {"prefs": "Money"}, "label": "kept"}]})");
    auto a = app_tests::QuorvathProcess::run(
        {"--assets", fixtureAssets(), "--data-dir", data, "--scenario", first.string()});
    // If the first run failed, nothing may have been stored, and the second run's result would say
    // nothing about persistence.
    ASSERT_EQ(a.exitCode, 0) << a.describe();
    auto b = app_tests::QuorvathProcess::run(
        {"--assets", fixtureAssets(), "--data-dir", data, "--scenario", second.string()});
    ASSERT_EQ(b.exitCode, 0) << b.describe();
    EXPECT_EQ(b.values("kept"), Json::array({250}));
}
