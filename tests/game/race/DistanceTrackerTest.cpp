/*
 * Tests how a car's travelled distance is measured, shown on a label and kept as a stored best.
 * Each test loads a small JSON scene, moves the player's transform by hand and steps one frame, in
 * which the tracker adds the length of the move and the UI manager rewrites the label. The best
 * distance goes to the world's key-value store, and the mode flags in Gen decide whether it is
 * written and whether anything is measured. The flags must be set before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/race/CarDistanceCalculator.hpp"
#include "game/race/LevelDistanceUIManager.hpp"
#include "support/TestWorld.hpp"

using engine::Vec3;
using Quorvath::CarDistanceCalculator;
using Quorvath::Gen;
using Quorvath::LevelDistanceUIManager;
using testing_support::TestWorld;

namespace {

// distanceText is a scene path, so renaming either canvas object breaks both the binding and the
// label() helper.
constexpr const char* kScene = R"({"objects": [
    {"name": "Game Canvas", "components": [{"type": "LevelDistanceUIManager", "distanceText": "Game Canvas/Distance"}],
     "children": [{"name": "Distance", "components": [{"type": "Text"}]}]},
    {"name": "Player", "components": [{"type": "CarDistanceCalculator"}]}]})";

struct DistanceTrackerTest : ::testing::Test {
    TestWorld w;

    // The extra frame lets the components start before the first move, so a later drive is
    // measured from the car's loaded position. The scene name matters too: under "Main Menu" the
    // tracker turns itself off.
    void load(const char* json = kScene, const std::string& name = "Level 1") {
        w.loadJson(json, name);
        w.step(1);
    }
    CarDistanceCalculator& tracker() { return *w.get("Player").getComponent<CarDistanceCalculator>(); }
    std::string label() { return w.get("Game Canvas/Distance").getComponent<engine::Text>()->text; }
    // Moves the car by `delta` and lets one frame measure it.
    void drive(Vec3 delta) {
        auto& t = w.get("Player").transform();
        t.setPosition(t.position() + delta);
        w.step(1);
    }
    engine::KeyValueStore& store() { return w.rt().store(); }
};

}  // namespace

TEST_F(DistanceTrackerTest, AddsTheStraightLinePathOfEachFrameAndShowsWholeMetres) {
    load();
    EXPECT_EQ(CarDistanceCalculator::instance.get(), &tracker());
    EXPECT_EQ(LevelDistanceUIManager::instance.get(), w.get("Game Canvas").getComponent<LevelDistanceUIManager>());
    drive({0, 3, 4});
    EXPECT_FLOAT_EQ(tracker().totalDistance, 5.0f) << "3 up a ramp and 4 forward adds 5";
    EXPECT_EQ(label(), "5 m");
    // The total is now 5 + 2.5 = 7.5, shown as 7. The next move of -1 adds its length, giving 8.5.
    drive({0, 0, 2.5f});
    EXPECT_EQ(label(), "7 m");
    drive({0, 0, -1});
    EXPECT_FLOAT_EQ(tracker().totalDistance, 8.5f) << "backing up counts too: it is path length";
}

TEST_F(DistanceTrackerTest, DistanceIsTruncatedToWholeMetres) {
    struct Row {
        float metres;
        int shown;
    };
    // A fresh world for each row starts the distance at 0 and keeps one row's stored best out of
    // the next. 249.9 must give 249, which rounding to nearest would not.
    for (Row row : {Row{249.9f, 249}, Row{250, 250}, Row{0.99f, 0}}) {
        SCOPED_TRACE(row.metres);
        TestWorld fresh;
        fresh.loadJson(kScene, "Level 1");
        fresh.step(1);
        fresh.get("Player").transform().setPosition({0, 0, row.metres});
        fresh.step(1);
        EXPECT_EQ(fresh.get("Game Canvas/Distance").getComponent<engine::Text>()->text,
                  std::to_string(row.shown) + " m");
        EXPECT_EQ(fresh.get("Player").getComponent<CarDistanceCalculator>()->GetLevelTotalDistance(), row.shown);
        // The fallback of -1 tells a stored 0, as in the 0.99 row, from a key that was never
        // written.
        EXPECT_EQ(fresh.rt().store().getInt("HighDistance", -1), row.shown);
    }
}

TEST_F(DistanceTrackerTest, FreeModeKeepsTheBestDistance) {
    load();
    // This check has to come before GetLevelTotalDistance, because that call creates the key.
    EXPECT_FALSE(store().has("HighDistance"));
    EXPECT_EQ(tracker().GetLevelTotalDistance(), 0);
    EXPECT_TRUE(store().has("HighDistance")) << "created as 0 when first needed";
    EXPECT_EQ(store().getInt("HighDistance", -1), 0);

    store().setInt("HighDistance", 300);
    // 120 stays below the seeded 300; the next 200 bring the total to 320, which replaces it.
    drive({0, 0, 120});
    EXPECT_EQ(tracker().GetLevelTotalDistance(), 120);
    EXPECT_EQ(store().getInt("HighDistance"), 300) << "a shorter run leaves the best alone";
    drive({0, 0, 200});
    EXPECT_EQ(tracker().GetLevelTotalDistance(), 320);
    EXPECT_EQ(store().getInt("HighDistance"), 320);
}

TEST_F(DistanceTrackerTest, MissionsModeNeverWritesTheBestDistance) {
    Gen::GameMode = 1;
    Gen::DistanceMissionFlag = true;
    load();
    drive({0, 0, 40});
    EXPECT_EQ(tracker().GetLevelTotalDistance(), 40);
    EXPECT_FALSE(store().has("HighDistance"));
    EXPECT_EQ(label(), "40 m") << "a distance mission shows the distance";
}

TEST_F(DistanceTrackerTest, MissionsLevelWithoutADistanceMissionHidesTheLabelAndMeasuresNothing) {
    // DistanceMissionFlag is left unset here, the one difference from the setup of the test above.
    Gen::GameMode = 1;
    load();
    drive({0, 0, 40});
    EXPECT_FLOAT_EQ(tracker().totalDistance, 0.0f);
    EXPECT_FALSE(w.get("Game Canvas/Distance").activeSelf());
}

TEST_F(DistanceTrackerTest, WithoutTheUiManagerTheTrackerSwitchesOffWithAnError) {
    w.loadJson(R"({"objects": [{"name": "Player", "components": [{"type": "CarDistanceCalculator"}]}]})", "Level 1");
    w.step(1);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "LevelDistanceUIManager is not assigned in the inspector."));
    EXPECT_FALSE(tracker().enabled());
    // drive() touches only the player, so it works here, while label() would have no canvas to
    // look up.
    drive({0, 0, 10});
    EXPECT_FLOAT_EQ(tracker().totalDistance, 0.0f);
}

TEST_F(DistanceTrackerTest, MissingLabelLogsAnErrorOnEachUpdate) {
    load(R"({"objects": [
        {"name": "Game Canvas", "components": [{"type": "LevelDistanceUIManager"}]},
        {"name": "Player", "components": [{"type": "CarDistanceCalculator"}]}]})");
    // Counted after loading, so errors from the first frame don't matter: two driven frames must
    // add exactly two.
    const int before = w.log().count(engine::LogLevel::Error);
    drive({0, 0, 1});
    drive({0, 0, 1});
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), before + 2);
    EXPECT_FLOAT_EQ(tracker().totalDistance, 2.0f) << "the distance still counts";
}

TEST_F(DistanceTrackerTest, TheMainMenusDisplayCarsMeasureNothing) {
    load(kScene, "Main Menu");
    EXPECT_FALSE(tracker().enabled());
    drive({0, 0, 10});
    EXPECT_EQ(label(), "");
}

TEST_F(DistanceTrackerTest, UiOperationsAreCallableByName) {
    load();
    auto* ui = w.get("Game Canvas").getComponent<LevelDistanceUIManager>();
    // The car never moves and no frame runs in between, so the text can only come from the
    // argument, at once.
    EXPECT_TRUE(ui->call("UpdateDistance", 12));
    EXPECT_EQ(label(), "12 m");
    EXPECT_TRUE(ui->call("HideMyText"));
    EXPECT_FALSE(w.get("Game Canvas/Distance").activeSelf());
}
