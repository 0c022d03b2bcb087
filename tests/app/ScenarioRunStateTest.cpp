// Run state the components keep outside their editor fields reads by name through the
// scenario runner, in the game's own first level.
#include <gtest/gtest.h>

#include "ScenarioProcessTest.hpp"

#include "engine/base/Json.hpp"

using app_tests::QuorvathProcess;
using app_tests::ScenarioProcessTest;
using engine::Json;

namespace {
// Plays the game's first level through the program and reads four controller fields twice, while
// driving and after a GameOver message. Only `isGameOver` may differ between the two reads.
struct ScenarioRunState : ScenarioProcessTest {};

// Builds a field read that fits both as an entry of a `read` list and as the condition of an
// `until`.
Json controllerField(const char* field) {
    return {{"field", {{"object", "Game Controller"}, {"component", "ZelkGameController"}, {"field", field}}}};
}
}  // namespace

TEST_F(ScenarioRunState, IsGameOverReadsFalseWhileDrivingAndTrueOnceTheRunEnds) {
    const Json reads = Json::array({controllerField("isGameOver"), controllerField("isPaused"),
                                    controllerField("gameStarted"), controllerField("nosCount")});
    // The wait ends as soon as `isGameOver` is true, so the second read doesn't depend on an exact
    // frame. The timeout of 1.5 bounds it.
    const Json scenario = {
        {"steps", Json::array({
                      {{"run", 3}},
                      {{"read", reads}, {"label", "driving"}},
                      {{"message", {{"object", "Game Controller"}, {"name", "GameOver"}, {"arg", 1.2}}}},
                      {{"until", controllerField("isGameOver")}, {"equals", true}, {"timeout", 1.5}},
                      {{"read", reads}, {"label", "game over"}},
                  })}};
    auto file = tmp_.write("run-state.json", scenario.dump());
    // The program is started directly because the fixture's helpers always use the fixture assets.
    // The scenario names no scene, so the flag supplies it.
    auto r = QuorvathProcess::run({"--assets", QUORVATH_ASSETS_DIR, "--data-dir", tmp_.fresh("data").string(),
                                   "--scene", "Level 1", "--seed", "3", "--scenario", file.string()});
    ASSERT_TRUE(r.exited) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.values("driving"), Json::array({false, false, true, 0}));
    EXPECT_EQ(r.values("game over"), Json::array({true, false, true, 0}));
}
