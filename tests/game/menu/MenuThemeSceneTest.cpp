// The "Main Menu" from assets/ with its themes: the rows a carousel theme change rebuilds move
// again when the garage view comes back, and the police liveries the menu sets are the
// materials the race's police car, dog and cop are drawn with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Button.hpp"
#include "game/common/Gen.hpp"
#include "game/menu/MenuMoveForward.hpp"
#include "game/menu/ObjectsThemeChanger.hpp"
#include "support/TestWorld.hpp"

using engine::SceneObject;
using Quorvath::Gen;
using Quorvath::MenuMoveForward;
using testing_support::TestWorld;

namespace {

struct MenuThemeScene : ::testing::Test {
    // Levels 0 .. count-1 opened.
    static void openLevels(TestWorld& w, int count) {
        for (int i = 1; i < count; ++i) w.rt().store().setInt("Level_" + std::to_string(i) + "_Opened", 1);
    }
    // The children of both rows whose mover is switched off, with their z.
    static std::vector<std::pair<engine::Ref<SceneObject>, float>> standing(TestWorld& w) {
        std::vector<std::pair<engine::Ref<SceneObject>, float>> out;
        for (const char* row : {"Houses", "Items"})
            for (auto& child : w.get(row).children())
                if (auto* mover = child->getComponent<MenuMoveForward>(); mover && !mover->enabled())
                    out.emplace_back(engine::Ref<SceneObject>(child.get()), child->transform().position().z);
        return out;
    }
    // Every shared material the renderers of a template's tree draw with.
    static std::set<engine::Material*> materialsOf(const SceneObject& o) {
        std::set<engine::Material*> out;
        if (auto* r = o.getComponent<engine::MeshRenderer>())
            for (auto& m : r->sharedMaterials) out.insert(m.get());
        for (auto& child : o.children()) out.merge(materialsOf(*child));
        return out;
    }
};

}  // namespace

TEST_F(MenuThemeScene, RowsRebuiltOnTheCarouselStandThenMoveAgainWhenThePedestalsAreShown) {
    TestWorld w;
    openLevels(w, 10);
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.run(1);
    ASSERT_EQ(Gen::theme, 1) << "ten opened levels: the menu starts Pink";
    EXPECT_TRUE(standing(w).empty()) << "at menu start the rebuilt rows move at once";

    // The carousel jumps to level 9, whose band is Desert: the rows are rebuilt and stand.
    w.get("Garage Canvas/Missions Button").getComponent<engine::Button>()->click();
    w.run(2);
    ASSERT_EQ(Gen::theme, 0);
    const auto still = standing(w);
    ASSERT_FALSE(still.empty());
    w.run(1);
    for (const auto& [o, z] : still) {
        ASSERT_TRUE(o);
        EXPECT_FLOAT_EQ(o->transform().position().z, z) << o->name();
    }

    // Leaving the carousel shows both pedestals again; their bound calls set the rows moving.
    w.get("Car Pedestal").setActive(true);
    w.get("Player Pedestal").setActive(true);
    w.run(1);
    EXPECT_TRUE(standing(w).empty());
    for (const auto& [o, z] : still) {
        if (!o || o->pendingDestroy()) continue;  // already past the street's end
        EXPECT_LT(o->transform().position().z, z - 4) << o->name() << " moves at 5 a second";
    }
    for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(MenuThemeScene, TheLiveriesTheMenuSetsAreTheRacePolicesMaterialsAndEachThemeLooksItsOwn) {
    TestWorld w;
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.run(0.5);
    auto* liveries = Quorvath::ObjectsThemeChanger::instance.get();
    ASSERT_NE(liveries, nullptr);
    engine::Resources& res = w.rt().resources();

    // The race's police car and dog draw with the materials the liveries switch; the menu's
    // props draw with them too.
    SceneObject* car = res.loadTemplate("Cars/Police/Police Car");
    SceneObject* dog = res.loadTemplate("EnemyCharacters/Prefabs/Police Dog");
    ASSERT_TRUE(car && dog);
    EXPECT_TRUE(materialsOf(*car).count(liveries->camryPoliceCarMat.get()));
    EXPECT_TRUE(materialsOf(*dog).count(liveries->dogPoliceCarMat.get()));
    EXPECT_TRUE(materialsOf(w.get("Chase/Police Car")).count(liveries->camryPoliceCarMat.get()));
    EXPECT_TRUE(materialsOf(w.get("Chase/Police Van")).count(liveries->fordPoliceCarMat.get()));
    EXPECT_TRUE(materialsOf(w.get("Chase/Police Dog")).count(liveries->dogPoliceCarMat.get()));

    // Each theme's liveries differ in colour where the theme changes the texture.
    auto colourOf = [](const std::shared_ptr<engine::Material>& m) {
        const engine::Color c = m->mainTexture()->color;
        return std::vector<float>{c.r, c.g, c.b};
    };
    std::vector<std::vector<float>> camry, ford, dogs;
    for (int theme = 0; theme < 3; ++theme) {
        liveries->ChangeTheme(theme);
        camry.push_back(colourOf(liveries->camryPoliceCarMat));
        ford.push_back(colourOf(liveries->fordPoliceCarMat));
        dogs.push_back(colourOf(liveries->dogPoliceCarMat));
    }
    EXPECT_NE(camry[0], camry[1]);
    EXPECT_NE(ford[0], ford[1]);
    EXPECT_NE(dogs[0], dogs[2]);

    // The cop of each theme wears the uniform of that theme's race cop.
    const char* cops[] = {"Desert Cop", "Pink Cop", "Candy Cop"};
    std::set<engine::Material*> uniforms;
    for (int theme = 0; theme < 3; ++theme) {
        SceneObject* raceCop =
            res.loadTemplate("EnemyCharacters/Prefabs/Level " + std::to_string(theme + 1) + " Police Cop");
        ASSERT_NE(raceCop, nullptr);
        const auto menu = materialsOf(w.get(std::string("Cops/") + cops[theme]));
        ASSERT_EQ(menu.size(), 1u) << cops[theme];
        EXPECT_TRUE(materialsOf(*raceCop).count(*menu.begin())) << cops[theme];
        uniforms.insert(*menu.begin());
    }
    EXPECT_EQ(uniforms.size(), 3u) << "three themes, three uniforms";
}
