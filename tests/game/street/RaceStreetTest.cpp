// The town street of each race scene from assets/: a road from behind the start line to far
// beyond where a run ends, the theme's buildings and street items on both sides all the way,
// nothing in it that collides or acts; and the ground under it shows no stripe pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StreetScene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace street_scene {
namespace {

struct LevelTheme {
    const char* scene;
    const char* theme;
};

class RaceStreet : public StreetTest, public ::testing::WithParamInterface<LevelTheme> {};

// Far more than a run covers: at 17 units per second (the fastest car) a minute and a half.
constexpr float kRunLength = 1500;
constexpr float kStretch = 60;  // no stretch this long on either side without a building and an item

bool rendersWith(const engine::SceneObject& o, const std::string& material) {
    auto* r = o.getComponent<engine::MeshRenderer>();
    if (!r) return false;
    return std::any_of(r->sharedMaterials.begin(), r->sharedMaterials.end(),
                       [&](const auto& m) { return m && m->resourcePath == material; });
}

TEST_P(RaceStreet, RoadBuildingsAndItemsLineBothSidesOfTheWholeRun) {
    const LevelTheme level = GetParam();
    ASSERT_TRUE(w.loadAssetsScene(level.scene));
    engine::SceneObject& street = w.get("Street");
    const std::string walls = std::string("Menu/Materials/") + level.theme + " Building";

    float roadFrom = 1e9f, roadTo = -1e9f;
    // Positions along the road of the buildings and items on the left (0) and right (1).
    std::vector<float> buildings[2], items[2];
    street.visit([&](const engine::SceneObject& o) {
        EXPECT_EQ(o.getComponent<engine::Collider>(), nullptr) << o.path() << ": scenery never collides";
        const engine::Transform& t = o.transform();
        if (o.name() == "Road") {
            const float half = t.lossyScale().z / 2;
            roadFrom = std::min(roadFrom, t.position().z - half);
            roadTo = std::max(roadTo, t.position().z + half);
            EXPECT_GE(t.lossyScale().x, 12) << "room for the chase";
        }
        if (o.name() == "Walls") {
            EXPECT_TRUE(rendersWith(o, walls)) << o.path() << " wears the theme's walls";
            buildings[t.position().x > 0].push_back(t.position().z);
        }
        const engine::SceneObject* parent = o.parent();
        // An item is a block's part made of several shapes that is not a building.
        if (parent && parent->parent() == &street && o.childCount() > 0 && !o.childNamed("Walls"))
            items[t.position().x > 0].push_back(t.position().z);
    });
    EXPECT_LE(roadFrom, -50) << "the road starts behind the start line";
    EXPECT_GE(roadTo, kRunLength);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side ? "right" : "left");
        for (auto* list : {&buildings[side], &items[side]}) {
            ASSERT_FALSE(list->empty());
            std::sort(list->begin(), list->end());
            EXPECT_LE(list->front(), kStretch);
            EXPECT_GE(list->back(), kRunLength);
            for (size_t i = 1; i < list->size(); ++i) EXPECT_LE((*list)[i] - (*list)[i - 1], kStretch) << (*list)[i];
        }
    }
}

TEST_P(RaceStreet, TheGroundShowsOneUntexturedSurfaceAtTheCarsHeight) {
    ASSERT_TRUE(w.loadAssetsScene(GetParam().scene));
    w.run(2);
    engine::SceneObject& ground = w.get("Ground");
    auto* own = ground.getComponent<engine::MeshRenderer>();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->enabled()) << "its own material scrolls with the car, unseen";
    int shown = 0;
    ground.visit([&](const engine::SceneObject& o) {
        auto* r = o.getComponent<engine::MeshRenderer>();
        if (!r || !r->enabled()) return;
        ++shown;
        for (auto& m : r->renderedMaterials()) EXPECT_FALSE(m->hasTexture(engine::Material::kMainTexture)) << o.path();
        const engine::Transform& t = o.transform();
        EXPECT_NEAR(t.position().y + t.lossyScale().y / 2, 0, 1e-4) << "its top is the street's level";
    });
    EXPECT_EQ(shown, 1);
    engine::SceneObject* car = w.rt().findWithTag("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform().position().y, 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceStreet,
                         ::testing::Values(LevelTheme{"Level 1", "Desert"}, LevelTheme{"Level 2", "Pink"},
                                           LevelTheme{"Level 3", "Candy"}),
                         [](const auto& row) { return std::string(row.param.theme); });

}  // namespace
}  // namespace street_scene
