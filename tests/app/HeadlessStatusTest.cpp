// The headless run's status line: scene, time, coins, distance and the player's health.
#include <gtest/gtest.h>

#include "QuorvathProcess.hpp"
#include "app/StatusLine.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "support/TestWorld.hpp"

using app_tests::QuorvathProcess;
using app_tests::TempFolder;
using quorvath_app::StatusLine;
using testing_support::TestWorld;

// The world holds nothing but Ground, so distance and health have no source and print as dashes.
// Coins come from the store's Money entry and need no object in the scene.
TEST(HeadlessStatus, FiguresWithoutTheirComponentsPrintAsDashes) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Ground"}]})", "Level 1");
    w.rt().store().setInt("Money", 120);
    w.run(3);
    EXPECT_EQ(StatusLine(w.rt()).format(), "scene=\"Level 1\" time=3.00 coins=120 distance=- health=-");
}

TEST(HeadlessStatus, HealthIsThePlayerCarsReflectedHealth) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Ground"}]})", "Level 1");
    engine::SceneObject& car = w.rt().createObject("Car");
    car.setTag(StatusLine::kPlayer + 4);  // "tag:Player" without its prefix
    // The component is made by its registered type name, and the health field is looked up by name
    // as well, so renaming either one in the game without the constants in StatusLine fails here.
    engine::Component* c = car.addComponent(StatusLine::kHealthType);
    ASSERT_NE(c, nullptr) << "the game registers " << StatusLine::kHealthType;
    const engine::FieldInfo* health = c->type().field(StatusLine::kHealthField);
    ASSERT_NE(health, nullptr);
    engine::LoadContext ctx("test", nullptr);
    // The value goes in through the field's own loader, as data from a file would, so the test
    // needs no header of the component's class.
    health->load(c->type().self(c), 7.5, ctx);
    EXPECT_NE(StatusLine(w.rt()).format().find("health=7.5"), std::string::npos) << StatusLine(w.rt()).format();
}

TEST(HeadlessStatus, BinaryPrintsAStatusLineEachSecondAndASummary) {
    TempFolder tmp;
    auto r = QuorvathProcess::run({"--assets", std::string(QUORVATH_TESTS_DIR) + "/fixtures/assets", "--data-dir",
                                   tmp.fresh("data").string(), "--scene", "Fixture", "--seconds", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    // Two seconds give a status line at 1.00 and one at 2.00, and the summary makes three.
    ASSERT_EQ(r.lines.size(), 3u) << r.describe();
    EXPECT_EQ(r.lines[0], "scene=\"Fixture\" time=1.00 coins=0 distance=- health=-");
    EXPECT_EQ(r.lines[1], "scene=\"Fixture\" time=2.00 coins=0 distance=- health=-");
    // 120 frames over two seconds is a fixed 60 a second. Only the start of the line is compared,
    // so the figures after the frame count are free to vary.
    EXPECT_EQ(r.lines[2].rfind("summary: frames=120 ", 0), 0u) << r.lines[2];
}

// The exit status alone could come from some other failure, so the error output must also name the
// scene asked for.
TEST(HeadlessStatus, AMissingSceneEndsTheRunWithAnError) {
    TempFolder tmp;
    auto r = QuorvathProcess::run({"--assets", std::string(QUORVATH_TESTS_DIR) + "/fixtures/assets", "--data-dir",
                                   tmp.fresh("data").string(), "--scene", "Nowhere", "--seconds", "1"});
    EXPECT_TRUE(r.exited) << r.describe();
    EXPECT_EQ(r.exitCode, 1) << r.describe();
    EXPECT_NE(r.err.find("Nowhere"), std::string::npos) << r.describe();
}

// This run uses the game's real assets, not the fixtures, since the default scene has to exist in
// the folder.
TEST(HeadlessStatus, WithoutASceneTheGameStartsInTheBootScene) {
    TempFolder tmp;
    auto r = QuorvathProcess::run(
        {"--assets", QUORVATH_ASSETS_DIR, "--data-dir", tmp.fresh("data").string(), "--seconds", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    ASSERT_EQ(r.lines.size(), 3u) << r.describe();
    // Only the first status line is compared in full; the second is merely counted, so the test
    // does not fix which scene is showing after two seconds.
    EXPECT_EQ(r.lines[0], "scene=\"Boot\" time=1.00 coins=0 distance=- health=-");
    // This line in the error output shows that the boot scene's start-up work ran, not just that
    // its name was printed.
    EXPECT_NE(r.err.find("[Init] Activated SDK object: Ad Service"), std::string::npos) << r.describe();
}
