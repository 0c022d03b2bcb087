// Every player car template from assets/: the body the wings lift holds every visible part of
// the car (chassis, wheels, cabin and the wing mounts), so the car rises as one; and the missile
// mount (second child, its first child) carries no scale, so a mounted or fired missile keeps
// its own shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/street/FlyManager.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::vector<std::string> kPlayerCars = {"OldHondaCivic_0", "RallyHatch_0",  "SportCoupe_0",
                                              "MuscleCoupe_0",   "PickupTruck_0", "NissanNavara_0"};

bool inside(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

class PlayerCarWingsTemplates : public ::testing::TestWithParam<std::string> {
protected:
    testing_support::TestWorld w;
};

TEST_P(PlayerCarWingsTemplates, TheLiftedBodyHoldsTheWholeVisibleCar) {
    engine::SceneObject* car = w.rt().resources().loadTemplate("Cars/Prefabs/" + GetParam());
    ASSERT_NE(car, nullptr);
    auto* wings = car->getComponent<Quorvath::FlyManager>();
    auto* zelk = car->getComponent<Quorvath::ZelkCar>();
    ASSERT_NE(wings, nullptr);
    ASSERT_NE(zelk, nullptr);
    const engine::SceneObject* body = wings->body.get();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, car) << "the car itself, with its contact box, stays down";

    EXPECT_TRUE(inside(zelk->chassis.get(), body)) << "chassis";
    ASSERT_EQ(zelk->wheels.size(), 4u);
    for (auto& wheel : zelk->wheels) EXPECT_TRUE(inside(wheel.get(), body)) << wheel->name();
    EXPECT_TRUE(inside(wings->rightWingSpawnPoint.get(), body));
    EXPECT_TRUE(inside(wings->leftWingSpawnPoint.get(), body));
    // Every shape of the car but its health bar rides on the body.
    car->visit([&](const engine::SceneObject& o) {
        if (o.getComponent<engine::MeshRenderer>() && o.path().find("HealthBar") == std::string::npos) {
            EXPECT_TRUE(inside(&o, body)) << o.path();
        }
    });
}

TEST_P(PlayerCarWingsTemplates, TheMissileMountCarriesNoScale) {
    engine::SceneObject* car = w.rt().resources().loadTemplate("Cars/Prefabs/" + GetParam());
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->child(1), nullptr);
    engine::SceneObject* mount = car->child(1)->child(0);
    ASSERT_NE(mount, nullptr);
    const engine::Vec3 s = mount->transform().lossyScale();
    EXPECT_FLOAT_EQ(s.x, 1);
    EXPECT_FLOAT_EQ(s.y, 1);
    EXPECT_FLOAT_EQ(s.z, 1);
    EXPECT_EQ(mount->getComponent<engine::MeshRenderer>(), nullptr) << "a bare point";
}

INSTANTIATE_TEST_SUITE_P(Cars, PlayerCarWingsTemplates, ::testing::ValuesIn(kPlayerCars),
                         [](const auto& row) { return row.param; });

}  // namespace
