// The runner's parts on their own: scenario files, output numbers, wait equality, store
// values and path rules.
#include <gtest/gtest.h>

#include "QuorvathProcess.hpp"
#include "app/FrameDriver.hpp"
#include "app/GameSession.hpp"
#include "app/OutputLines.hpp"
#include "app/PathResolver.hpp"
#include "app/scenario/ScenarioCatalogue.hpp"
#include "app/scenario/ScenarioFile.hpp"
#include "app/scenario/ScenarioStateReads.hpp"
#include "app/scenario/ScenarioTimeVerbs.hpp"
#include "engine/base/Json.hpp"
#include "engine/store/MemoryStore.hpp"
#include "platform/analytics/Analytics.hpp"
#include "support/TestWorld.hpp"

using engine::Json;
using quorvath_app::OutputLines;
using quorvath_app::PathResolver;
using quorvath_app::ScenarioCatalogue;
using quorvath_app::ScenarioError;
using quorvath_app::ScenarioFile;
using quorvath_app::ScenarioStateReads;
using quorvath_app::ScenarioTimeVerbs;
using testing_support::TestWorld;

// Exercises the runner's building blocks inside the test process, without starting the program.
// The first tests hand literal text or values to static functions that parse scenarios, check
// steps, format output, compare waited-for values and read the store. The path test then resolves
// names against a small world loaded from JSON. The last one builds a session over the fixture
// assets and reads its analytics through a catalogue, where each plain read uses up the events it
// returns.
TEST(ScenarioParts, FileParseErrorsCarryLineAndColumn) {
    ScenarioError e;
    EXPECT_FALSE(ScenarioFile::parse("{\"steps\": [\n\n   oops]}", "s.json", e));
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.column, 4);
    // Searching backwards from position 0 can match only at index 0, so this checks a prefix and
    // leaves the wording after the position open.
    EXPECT_EQ(e.message.rfind("s.json:3:4:", 0), 0u) << e.message;
    EXPECT_EQ(e.toJson()["error"]["line"], 3);
}

TEST(ScenarioParts, AFileIsAnObjectWithStepsOrABareListOfSteps) {
    ScenarioError e;
    auto full = ScenarioFile::parse(R"({"scene": "Level 2", "description": "x", "steps": [{"run": 1}]})", "a", e);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->scene, "Level 2");
    EXPECT_EQ(full->steps.size(), 1u);
    auto bare = ScenarioFile::parse(R"([{"frames": 2}, {"run": 1}])", "b", e);
    ASSERT_TRUE(bare);
    // A bare list has nowhere to name a scene, so the field stays unset and the caller can tell
    // that none was given.
    EXPECT_FALSE(bare->scene);
    EXPECT_EQ(bare->steps.size(), 2u);
}

TEST(ScenarioParts, StepsAreCheckedForVerbAndShape) {
    // The flag tells whether the step is accepted. Some refusals turn on a single detail: a count
    // takes a tag or a type but not both, a set needs a value, and `timeout` alone names no verb.
    // 3000000000 is refused because it exceeds 2147483647, the largest 32-bit signed integer. A
    // wait may have `equals` null, which differs from leaving it out.
    const std::vector<std::pair<const char*, bool>> cases = {
        {R"({"run": 2.5})", true},
        {R"({"frames": 3})", true},
        {R"({"until": {"prefs": "Money"}, "equals": 5, "timeout": 3})", true},
        {R"({"until": {"prefs": "Money"}, "equals": null})", true},
        {R"({"read": [], "label": "nothing"})", true},
        {R"({"read": {"count": {"tag": "Enemy"}}})", true},
        {R"({"read": {"count": {"tag": "Enemy", "type": "ZelkCar"}}})", false},
        {R"({"read": {"field": {"object": "A", "component": "B"}}})", false},
        {R"({"press": ""})", false},
        {R"({"prefs": {}})", false},
        {R"({"prefs": {"Big": 3000000000}})", false},
        {R"({"call": {"object": "A", "component": "B", "method": "C", "arg": "text"}})", true},
        {R"({"call": {"object": "A", "component": "B", "method": "C", "extra": 1}})", false},
        {R"({"set": {"object": "A", "component": "B", "field": "C"}})", false},
        {R"({"set": {"object": "A", "component": "B", "field": "C", "value": {"template": "T"}}})", true},
        {R"({"load": ""})", false},
        {R"({"pointer": {"x": 1, "y": 2, "held": "yes"}})", false},
        {R"({"timeout": 3})", false},
        {R"({"place": {"object": "A", "rotation": [0, 90, 0], "local": true}})", true},
        {R"({"place": {"object": "A", "position": [0, 0, "far"]}})", false},
        {R"({"setActive": {"object": "A", "active": false}})", true},
        {R"({"mobile": false})", true},
        {R"({"touches": []})", true},
        {R"({"touches": [{"x": 1, "y": 2, "id": 3, "phase": "Canceled"}]})", true},
        {R"({"read": [{"audio": true}, {"animator": "A"}, {"animation": "A"}, {"material": "A"}, {"touches": true}]})",
         true},
        {R"({"read": {"animator": {"object": "A", "integer": "Lane"}}})", true},
        {R"({"read": {"material": {"object": "A", "property": "_EmissionColor", "slot": 1}}})", true},
        {R"({"read": {"material": {"object": "A", "slot": 0.5}}})", false},
    };
    // The check returns a reason when it refuses a step and nothing when it accepts, hence the
    // negation. Each text is parsed first, so a new case must be valid JSON even when its shape is
    // meant to be wrong.
    for (auto& [text, ok] : cases) EXPECT_EQ(!ScenarioCatalogue::checkStep(Json::parse(text)).has_value(), ok) << text;
}

// Every group declares its names once; the catalogue's table holds each verb and read of the
// headers' lists, and a name two groups declared would stop the table from being built.
TEST(ScenarioParts, EveryVerbAndReadIsDeclaredByOneGroup) {
    // Both lists are compared element by element and stand in alphabetical order, so a new name
    // has to be added at its sorted place, not at the end.
    const std::vector<std::string> verbs = {
        "ad",   "axis",    "button", "call",       "clock", "device",    "frames", "gen",     "key",
        "load", "message", "mobile", "permission", "place", "pointer",   "prefs",  "press",   "purchase",
        "push", "read",    "review", "run",        "set",   "setActive", "tap",    "touches", "until"};
    const std::vector<std::string> reads = {"active",   "ads",        "analytics", "animation", "animator",  "audio",
                                            "calendar", "count",      "exists",    "field",     "gen",       "log",
                                            "material", "permission", "position",  "prefs",     "purchases", "rotation",
                                            "scene",    "text",       "timescale", "touches"};
    EXPECT_EQ(ScenarioCatalogue::verbNames(), verbs);
    EXPECT_EQ(ScenarioCatalogue::readNames(), reads);
    EXPECT_EQ(ScenarioCatalogue::verbOf(Json{{"press", "A"}, {"tap", "B"}}), "") << "two verbs make no verb";
    // `equals` is an option of the wait and not a verb, so the step still has exactly one verb.
    EXPECT_EQ(ScenarioCatalogue::verbOf(Json{{"until", {{"scene", true}}}, {"equals", "Main Menu"}}), "until");
}

TEST(ScenarioParts, OutputPrintsFloatsInTheirShortestFormAndKeepsDoubles) {
    // As a double, 0.1f is 0.10000000149011612, so printing it untouched would show the rounding
    // noise. Tidying gives 0.1, yet 1.0 / 3.0 keeps its sixteen digits because it was a double
    // from the start. Negative zero loses its sign, and the integer 7 gains no decimal point.
    EXPECT_EQ(OutputLines::toLine(OutputLines::tidy(Json::array({0.1f, 1.0 / 3.0, -0.0f, 7, "t"}))),
              "[0.1,0.3333333333333333,0.0,7,\"t\"]");
    EXPECT_EQ(OutputLines::toLine(OutputLines::tidy(Json{{"v", Json::array({2.5f, 1e-7f})}})), "{\"v\":[2.5,1e-07]}");
    // The byte 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, whose encoding is EF BF BD,
    // so one bad byte in a name or log text doesn't stop the line from being written.
    EXPECT_EQ(OutputLines::toLine(Json(std::string("bad \xff byte"))), "\"bad \xEF\xBF\xBD byte\"");
}

TEST(ScenarioParts, WaitEqualityToleratesFloatRoundingOnly) {
    EXPECT_TRUE(ScenarioTimeVerbs::same(Json(1), Json(1.0)));
    // 0.1f and 0.1 lie about 1.5e-9 apart, which counts as equal, while the gap of 0.01 between
    // 0.1 and 0.11 does not. The tolerance also reaches into arrays and objects. It never crosses
    // kinds: true is not 1, and null is not 0.
    EXPECT_TRUE(ScenarioTimeVerbs::same(Json(0.1f), Json(0.1)));
    EXPECT_TRUE(ScenarioTimeVerbs::same(Json::array({0.1f, 2}), Json::array({0.1, 2.0})));
    EXPECT_FALSE(ScenarioTimeVerbs::same(Json(0.1), Json(0.11)));
    EXPECT_FALSE(ScenarioTimeVerbs::same(Json(true), Json(1)));
    EXPECT_FALSE(ScenarioTimeVerbs::same(Json::array({1}), Json::array({1, 1})));
    EXPECT_TRUE(ScenarioTimeVerbs::same(Json{{"a", 1}}, Json{{"a", 1.0}}));
    EXPECT_FALSE(ScenarioTimeVerbs::same(Json(nullptr), Json(0)));
}

TEST(ScenarioParts, StoreValuesKeepTheirOwnType) {
    engine::MemoryStore store;
    store.setInt("I", -3);
    store.setFloat("F", 0.25f);
    store.setString("S", "text");
    store.setString("E", "");
    EXPECT_EQ(ScenarioStateReads::storeValue(store, "I"), -3);
    // 0.25 is a power of two and so exact as a float and as a double, which lets this compare
    // without a tolerance.
    EXPECT_EQ(ScenarioStateReads::storeValue(store, "F"), 0.25);
    EXPECT_EQ(ScenarioStateReads::storeValue(store, "S"), "text");
    EXPECT_EQ(ScenarioStateReads::storeValue(store, "E"), "");
    // An absent key gives null instead of a default such as 0, so a scenario can tell "never
    // stored" from a stored zero.
    EXPECT_TRUE(ScenarioStateReads::storeValue(store, "Missing").is_null());
}

TEST(ScenarioParts, TypePathsPreferActiveObjectsAndSkipUnknownTypes) {
    TestWorld w;
    // The inactive camera is listed first on purpose: a resolver that simply took the first match
    // would return it and fail the next check.
    w.loadJson(R"({"objects": [
        {"name": "Off Camera", "active": false, "components": [{"type": "Camera"}]},
        {"name": "On Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    PathResolver paths(w.rt());
    EXPECT_EQ(paths.resolve("type:Camera"), w.find("On Camera"));
    EXPECT_EQ(paths.resolve("tag:MainCamera"), w.find("On Camera"));
    EXPECT_EQ(paths.resolve("type:Nothing"), nullptr);
    // The second argument decides whether inactive carriers are included: both cameras with true,
    // only the active one with false.
    EXPECT_EQ(paths.componentsOfType("Camera", true).size(), 2u);
    EXPECT_EQ(paths.componentsOfType("Camera", false).size(), 1u);
    // With both cameras inactive, the type path falls back to an inactive object, here the first
    // in the scene, while the tag path finds nothing.
    w.find("On Camera")->setActive(false);
    EXPECT_EQ(paths.resolve("type:Camera"), w.find("Off Camera"))
        << "an inactive carrier is found when no active one is";
    EXPECT_EQ(paths.resolve("tag:MainCamera"), nullptr) << "tags name active objects only";
}

TEST(ScenarioParts, AnalyticsReadsGiveTheSessionsEventsSinceTheLastRead) {
    app_tests::TempFolder tmp;
    quorvath_app::AppOptions options;
    options.assetsDir = std::string(QUORVATH_TESTS_DIR) + "/fixtures/assets";
    options.dataDir = tmp.fresh("data");
    quorvath_app::GameSession session(options);
    auto* analytics = session.runtime().service<platform::Analytics>();
    ASSERT_NE(analytics, nullptr);
    PathResolver paths(session.runtime());
    quorvath_app::FrameDriver frames(session.runtime(), 1.0f / 60);
    quorvath_app::OutputLines out([](const std::string&) {});
    // The sink above drops every line, as only returned values matter here. The callback holds the
    // session by reference, so the session must be declared before the catalogue and outlive it.
    ScenarioCatalogue reads(session.runtime(), frames, paths, out, [&session] { return session.analyticsEvents(); });
    const Json read = {{"analytics", true}};

    // Reading before anything is logged shows that starting the session adds no events of its own,
    // so the two logged below are the only ones to expect.
    EXPECT_EQ(reads.evaluate(read), Json::array());
    analytics->logEvent("level_start", "level", "1");
    analytics->logEvent("push", "push_token", "secret");
    // The second argument makes this a peek. The plain read after it must still return both
    // events, and the one at the end of the test must return none.
    EXPECT_EQ(reads.evaluate(read, true).size(), 2u) << "a peek leaves the events for the next read";
    Json events = reads.evaluate(read);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (Json{{"name", "level_start"}, {"params", {{"level", "1"}}}}));
    // The whole event is searched as text, so the token may not show up under any key. Both checks
    // are needed: one proves that the marker is there, the other that the raw value is gone.
    EXPECT_NE(events[1].dump().find("[redacted]"), std::string::npos) << "tokens never reach the output";
    EXPECT_EQ(events[1].dump().find("secret"), std::string::npos);
    EXPECT_EQ(reads.evaluate(read), Json::array());
}
