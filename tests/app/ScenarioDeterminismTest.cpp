// The same scenario with the same seed prints the same lines, run after run.
#include <gtest/gtest.h>

#include "ScenarioProcessTest.hpp"

using app_tests::QuorvathProcess;
using app_tests::ScenarioProcessTest;

namespace {
struct ScenarioDeterminism : ScenarioProcessTest {};

// Names no scene, so each test chooses one with --scene. The reads sample the player before and
// after the horizontal axis is pushed.
const char* kScenario = R"({"steps": [
    {"run": 0.75},
    {"read": [{"scene": true}, {"position": "tag:Player"}, {"prefs": "Money"}, {"log": true}], "label": "a"},
    {"axis": {"Horizontal": 1}},
    {"run": 1.5},
    {"read": [{"position": "tag:Player"}, {"rotation": "tag:Player"}, {"count": {"tag": "Enemy"}}], "label": "b"}]})";
}  // namespace

TEST_F(ScenarioDeterminism, SameSeedSameLinesOnTheFixture) {
    auto first = runOk(kScenario, {"--scene", "Fixture", "--seed", "7", "--log-json"});
    auto second = runOk(kScenario, {"--scene", "Fixture", "--seed", "7", "--log-json"});
    EXPECT_EQ(first.lines, second.lines);
    // Two empty outputs would also be equal, so this makes sure both reads really printed.
    EXPECT_EQ(first.withKey("label").size(), 2u);
}

TEST_F(ScenarioDeterminism, SameSeedSameLinesInTheGamesOwnFirstLevel) {
    auto file = tmp_.write("level.json", kScenario);
    // Each run gets its own data folder, so the second process can't start from anything the first
    // one saved, such as the Money value that the scenario prints.
    auto run = [&] {
        return QuorvathProcess::run({"--assets", QUORVATH_ASSETS_DIR, "--data-dir", tmp_.fresh("data").string(),
                                     "--scene", "Level 1", "--seed", "7", "--log-json", "--scenario", file.string()});
    };
    auto first = run();
    auto second = run();
    ASSERT_TRUE(first.exited) << first.describe();
    EXPECT_EQ(first.exitCode, 0) << first.describe();
    EXPECT_EQ(first.lines, second.lines);
}
