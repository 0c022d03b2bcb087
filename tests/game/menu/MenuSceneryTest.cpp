// The menu's scrolling street: the scenery spawner's groups, rows and folders, the movers and
// their removal bound, the street texture scroll, the chase props and the wheel spinner.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/math/Euler.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "game/menu/MenuChaseEffect.hpp"
#include "game/menu/MenuMoveForward.hpp"
#include "game/menu/MenuObjectSpawner.hpp"
#include "game/menu/MenuStreetMaterialManager.hpp"
#include "support/TestWorld.hpp"

using Quorvath::MenuMoveForward;
using Quorvath::MenuObjectSpawner;
using Quorvath::MenuStreetMaterialManager;
using testing_support::TestWorld;

namespace {

// Wraps a JSON array of groups in a scene with two empty rows and one spawner. The text is pasted
// in unchecked, so groups must be a complete array, brackets included.
std::string spawnerScene(const std::string& groups) {
    return R"({"objects": [{"name": "Houses"}, {"name": "Items"},
        {"name": "Spawner", "components": [{"type": "MenuObjectSpawner", "spwanHouseParentTras": "Houses",
            "spwanItemParentTras": "Items", "spawnGroups": )" +
           groups + "}]}]}";
}

MenuObjectSpawner& spawner(TestWorld& w) { return *w.get("Spawner").getComponent<MenuObjectSpawner>(); }

// Names of the row's children that are not on their way out.
std::vector<std::string> names(TestWorld& w, const std::string& row) {
    std::vector<std::string> out;
    // A destroyed child can stay in the list until its removal, so it is filtered out here; a
    // plain child count would include it.
    for (auto& c : w.get(row).children())
        if (!c->pendingDestroy()) out.push_back(c->name());
    return out;
}

}  // namespace

TEST(MenuScenery, FixedIntervalTakesTemplatesInTurnAndStartsAgainWhenReEnabled) {
    // Frames last 0.25 s, which a float holds exactly. Timers then add up without rounding and a
    // spawn falls on a predictable frame: a 3 s interval is due on the twelfth.
    TestWorld w(1, 0.25f);
    // The first group is called Items on purpose, to show that the place in the array picks the
    // row. The second group's 100 s interval is longer than the whole test, so its row stays
    // empty.
    w.loadJson(spawnerScene(R"([{"name": "Items", "resourcesPath": "Menu/Items/Desert", "spawnInterval": 3},
                               {"name": "Buildings", "resourcesPath": "Menu/Buildings/Desert", "spawnInterval": 100}])"));
    EXPECT_TRUE(w.log().contains("Loaded 3 objects for spawn group 'Items'"));
    // Four spawns in 12 s from three templates: the fourth wraps round to the first, Barrel.
    w.run(12);
    // Group 0 goes into the house row, whatever its name.
    EXPECT_EQ(names(w, "Houses"),
              (std::vector<std::string>{"Barrel(Clone)", "Cactus(Clone)", "Road Sign(Clone)", "Barrel(Clone)"}));
    EXPECT_TRUE(names(w, "Items").empty());
    spawner(w).setEnabled(false);
    // Re-enabling must set the counters back. Had the count gone on from four, the next template
    // would be the one at index 1, the Cactus, and the last check would fail.
    spawner(w).setEnabled(true);
    EXPECT_EQ(spawner(w).spawnCounters[0], 0);
    w.run(3);
    EXPECT_EQ(names(w, "Houses").back(), "Barrel(Clone)") << "template 0 again after re-enabling";
}

TEST(MenuScenery, CopiesStandAtTheTemplatesPoseAndOtherGroupsFillTheItemRow) {
    TestWorld w(1, 0.25f);
    w.loadJson(spawnerScene(R"([{"name": "B", "resourcesPath": "Menu/Buildings/Pink", "spawnInterval": 100},
                               {"name": "I", "resourcesPath": "Menu/Items/Pink", "spawnInterval": 1}])"));
    // Four frames make the 1 s interval, so the first copy has just appeared and its position can
    // be read before its mover has shifted it.
    w.step(4);
    ASSERT_EQ(names(w, "Items").size(), 1u);
    // The expected pose is read from the template itself, so the test still holds when the asset
    // is placed elsewhere.
    engine::SceneObject* original = w.rt().resources().loadTemplate("Menu/Items/Pink/Flamingo");
    engine::SceneObject* copy = w.get("Items").child(0);
    EXPECT_EQ(copy->name(), "Flamingo(Clone)");
    EXPECT_FLOAT_EQ(copy->transform().position().x, original->transform().position().x);
    EXPECT_NEAR(copy->transform().position().z, original->transform().position().z, 1e-4f)
        << "not moved yet this frame";
}

TEST(MenuScenery, RandomIntervalSpawnsBetweenItsBoundsToTheFrame) {
    TestWorld w(7);
    w.loadJson(spawnerScene(
        R"([{"name": "I", "resourcesPath": "Menu/Items/Candy", "randomFlag": true, "randomSpawn": true}])"));
    std::vector<int> spawnFrames;
    // One minute at 60 frames a second. With gaps of 2 s at most that gives at least 29 spawns,
    // which leaves room above the 20 asked for below.
    for (int f = 1; f <= 60 * 60; ++f) {
        w.step();
        if (spawner(w).spawnTimers[0] == 0) spawnFrames.push_back(f);  // a spawn sets the timer back to 0
    }
    ASSERT_GT(spawnFrames.size(), 20u);
    int early = 0;
    for (size_t i = 1; i < spawnFrames.size(); ++i) {
        const int gap = spawnFrames[i] - spawnFrames[i - 1];
        // The timer is a sum of rounded frame times, so each bound gets one frame of slack.
        EXPECT_GE(gap, 60 - 1) << "at least 1 s, to the frame";
        EXPECT_LE(gap, 120 + 1) << "at most 2 s, to the frame";
        // 90 frames is 1.5 s, the middle of the range. One draw per spawn would put about half the
        // gaps below it. With an even draw each frame the chance grows from 1/60 just past 1 s to
        // 30/60 at 1.5 s; summed, that is 7.75 expected hits, so nearly all gaps end early.
        early += gap < 90;
    }
    EXPECT_GT(early * 2, static_cast<int>(spawnFrames.size())) << "a fresh draw every frame: most spawns come early";
}

TEST(MenuScenery, MoverLeavesPastTheBoundNotAtIt) {
    struct Row {
        int direction;
        const char* position;
        int framesKept;  // at 0.25 s a frame and speed 5
    };
    // Z from z 10 reaches exactly -20 after 6 s (24 frames) and stays; X and Y from 0 reach 20 after 16.
    const Row rows[] = {{2, "[0, 0, 10]", 24}, {0, "[0, 0, 0]", 16}, {1, "[0, 0, 0]", 16}};
    for (const Row& r : rows) {
        TestWorld w(1, 0.25f);
        w.loadJson(std::string(R"({"objects": [{"name": "Prop", "position": )") + r.position +
                   R"(, "components": [{"type": "MenuMoveForward", "moveDirection": )" + std::to_string(r.direction) +
                   "}]}]}");
        engine::SceneObject* prop = w.find("Prop");
        w.step(r.framesKept);
        // Both checks are needed: an object marked for destruction may still be found by name, and
        // one already removed must not be read through the pointer in later checks.
        ASSERT_FALSE(prop->pendingDestroy()) << r.direction;
        ASSERT_NE(w.find("Prop"), nullptr) << r.direction;
        // This frame may destroy the object prop points to, so from here the test asks by name and
        // leaves the pointer alone.
        w.step();
        EXPECT_EQ(w.find("Prop"), nullptr) << "removed the first frame past the bound " << r.direction;
    }
}

TEST(MenuScenery, DisablingStopsTheRowsAndEnablingSetsThoseThenPresentToFive) {
    TestWorld w(1, 0.25f);
    // An interval of one frame keeps both rows filling, so any spawn while disabled would show in
    // the count at once.
    w.loadJson(spawnerScene(R"([{"name": "B", "resourcesPath": "Menu/Buildings/Desert", "spawnInterval": 0.25},
                               {"name": "I", "resourcesPath": "Menu/Items/Desert", "spawnInterval": 0.25}])"));
    w.step(2);
    spawner(w).setEnabled(false);
    const size_t before = names(w, "Houses").size() + names(w, "Items").size();
    for (const char* row : {"Houses", "Items"})
        for (auto& c : w.get(row).children()) EXPECT_EQ(c->getComponent<MenuMoveForward>()->moveSpeed, 0);
    w.step(8);
    EXPECT_EQ(names(w, "Houses").size() + names(w, "Items").size(), before) << "nothing more spawns";
    // A speed of 1 written by hand tells the cases apart: enabling must write 5, neither keeping
    // the present speed nor leaving the rows alone.
    for (auto& c : w.get("Houses").children()) c->getComponent<MenuMoveForward>()->moveSpeed = 1;
    spawner(w).setEnabled(true);
    for (auto& c : w.get("Houses").children()) EXPECT_EQ(c->getComponent<MenuMoveForward>()->moveSpeed, 5);
}

TEST(MenuScenery, ThemeFolderChangeKeepsTheFolderAndReloads) {
    TestWorld w;
    // The second path has no slash, the case where there is no parent folder to keep. Its interval
    // of 0 makes that group due at once, so an empty template list is met again and again in the
    // 30 frames below.
    w.loadJson(spawnerScene(R"([{"name": "B", "resourcesPath": "Menu/Buildings/Desert", "spawnInterval": 100},
                               {"name": "Bare", "resourcesPath": "Desert", "spawnInterval": 0}])"));
    w.step(3);
    // The last part of the path is replaced and what stands before it is kept:
    // Menu/Buildings/Desert becomes Menu/Buildings/Candy, while a bare Desert becomes just Candy.
    spawner(w).ChnageMySpawnGroupPath("Candy");
    EXPECT_EQ(spawner(w).spawnGroups[0].resourcesPath, "Menu/Buildings/Candy");
    EXPECT_EQ(spawner(w).spawnGroups[1].resourcesPath, "Candy");
    EXPECT_EQ(spawner(w).spawnGroups[0].objectsToSpawn.front()->name(), "Cake Hotel");
    EXPECT_TRUE(
        w.log().contains(engine::LogLevel::Warning, "No objects found at Resources/Candy for spawn group 'Bare'"));
    // Counted after the reload, so the warnings of loading are left out and any new one comes from
    // trying to spawn.
    const int warnings = w.log().count(engine::LogLevel::Warning);
    w.step(30);
    EXPECT_EQ(w.log().count(engine::LogLevel::Warning), warnings) << "an empty group spawns nothing, quietly";
    EXPECT_EQ(w.get("Items").childCount(), 0);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST(MenuScenery, StreetScrollSlidesTheTextureAndWrapsTheOffset) {
    TestWorld w(1, 0.25f);
    w.loadJson(R"({"objects": [{"name": "Street", "components": [
        {"type": "MenuStreetMaterialManager", "streetMaterial": "Menu/Materials/Road", "speed": 0.5}]}]})");
    // Loading by path gives the material the component scrolls, shared rather than copied, so the
    // offset can be read from here.
    auto road = w.rt().resources().load<engine::Material>("Menu/Materials/Road");
    w.step(3);
    // Speed 0.5 at 0.25 s a frame adds 0.125 each frame, so three frames give 0.375 and eight make
    // one full length.
    EXPECT_FLOAT_EQ(road->getTextureOffset(MenuStreetMaterialManager::kTextureProperty).y, 0.375f);
    // If the two names differed, the offset would change on a slot that is not drawn and the
    // street would seem to stand still.
    EXPECT_STREQ(MenuStreetMaterialManager::kTextureProperty, engine::Material::kMainTexture)
        << "the window draws the main texture's offset";
    EXPECT_EQ(road->mainTexture()->name, "Road Desert") << "the slid slot holds the street's picture";
    w.step(5);
    EXPECT_FLOAT_EQ(road->getTextureOffset(MenuStreetMaterialManager::kTextureProperty).y, 0)
        << "a whole texture length on: back at 0";
    // 14400 frames of 0.125 are 1800 texture lengths. Wrapping keeps the offset below 1, where a
    // float still resolves small steps; a plain sum would lose precision as it grew.
    w.step(4 * 3600);  // an hour in the menu
    const float y = road->getTextureOffset(MenuStreetMaterialManager::kTextureProperty).y;
    EXPECT_GE(y, 0);
    EXPECT_LT(y, 1);
}

TEST(MenuScenery, StreetWithoutMaterialReportsOnce) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Street", "components": [{"type": "MenuStreetMaterialManager"}]}]})");
    // Ten frames without a material, yet one error: the report must not repeat each frame.
    w.step(10);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "Street Material not assigned!"));
}

TEST(MenuScenery, ChasePropsSwayOnTheirClosedPaths) {
    struct Row {
        const char* type;
        engine::Vec3 reach;  // x, y, z distances with the defaults
    };
    const Row rows[] = {{"MenuHelicopterChaseEffect", {0.5f, 0.3f, 0.5f}},
                        {"MenuPoliceCarChaseEffect", {0.5f, 0, 0.5f}},
                        {"Menu_PolicemanChaseEffect", {0.2f, 0.1f, 0.2f}}};
    for (const Row& r : rows) {
        TestWorld w(1, 0.25f);
        w.loadJson(std::string(R"({"objects": [{"name": "Prop", "position": [1, 2, 3], "components": [{"type": ")") +
                   r.type + "\"}]}]}");
        engine::SceneObject& prop = w.get("Prop");
        w.step();
        // The first frame works with a timer of 0: cosine 1 and sine 0, so the prop jumps the full
        // reach along x and keeps its y and z.
        EXPECT_NEAR(glm::distance(prop.transform().position(), engine::Vec3(1 + r.reach.x, 2, 3)), 0, 1e-5f) << r.type;
        w.step(12);  // timer 3 s at the frame's start: angle 1.5 rad
        const float a = 1.5f;
        // The path is measured from the authored position (1, 2, 3), not from the last frame's, so
        // it closes and does not drift. The angle is half the timer: 3 s give 1.5 rad.
        const engine::Vec3 expected{1 + std::cos(a) * r.reach.x, 2 + std::sin(a) * r.reach.y,
                                    3 + std::sin(a) * r.reach.z};
        EXPECT_NEAR(glm::distance(prop.transform().position(), expected), 0, 1e-5f) << r.type;
    }
}

TEST(MenuScenery, RotSpinsAboutItsOwnAxes) {
    TestWorld w(1, 0.25f);
    w.loadJson(R"({"objects": [{"name": "Wheel", "components": [{"type": "Rot", "rot": [0, 90, 0]}]}]})");
    // Two frames of 0.25 s at 90 degrees a second make 45; a turn applied per frame without the
    // frame time would give 180.
    w.step(2);
    EXPECT_NEAR(w.get("Wheel").transform().eulerAngles().y, 45, 1e-3f);
}
