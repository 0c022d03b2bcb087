// The car, police and money-counter templates the race and the shop load from assets/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkShop.hpp"
#include "support/TestWorld.hpp"

using Quorvath::ZelkCar;
using Quorvath::ZelkShop;
using testing_support::TestWorld;

namespace {

// Order matters: the shop test below unlocks the first entry and buys the second.
const std::vector<std::string> kShopCars = {"OldHondaCivic_0", "SportCoupe_0", "PickupTruck_0"};
const char* kPoliceCar = "Cars/Police/Police Car";

class ZelkShopTemplatesTest : public ::testing::Test {
protected:
    // Hands out the template itself, not a copy, so the tests read it and leave it unchanged. They
    // assert that it is non-null before using it.
    engine::SceneObject* load(const std::string& path) { return w.rt().resources().loadTemplate(path); }
    TestWorld w;
};

// What the vehicle actor and the shop expect of every car template.
void expectCarLayout(engine::SceneObject& car) {
    // The helper runs for several cars, so the trace tells which one failed. A failed ASSERT
    // returns from this function only; the calling test goes on.
    SCOPED_TRACE(car.name());
    auto* zelk = car.getComponent<ZelkCar>();
    ASSERT_NE(zelk, nullptr);
    // Guards the child(0) and child(1) lookups that follow.
    ASSERT_GE(car.childCount(), 2);
    EXPECT_EQ(car.child(0)->name(), "Base");
    EXPECT_EQ(zelk->driftBody.get(), car.child(1)) << "child 1 is the body the reflection probe follows";
    // Two nulls would also compare equal here; the ASSERT on the same path further down rules that
    // out.
    EXPECT_EQ(zelk->chassis.get(), car.find("Base/Chasis"));
    ASSERT_EQ(zelk->wheels.size(), 4u);
    EXPECT_EQ(zelk->frontWheels, 2);
    for (auto& wheel : zelk->wheels) {
        ASSERT_TRUE(wheel);
        EXPECT_NE(wheel->childNamed("WheelObject"), nullptr) << wheel->name();
    }

    auto* animator = car.getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->hasState("Skid"));
    EXPECT_TRUE(animator->hasState("Move"));

    auto* box = car.getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    auto* body = car.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);

    auto* full = car.find("HealthBar/Empty/Full");
    ASSERT_NE(full, nullptr);
    EXPECT_NE(full->getComponent<engine::Image>(), nullptr);

    auto* chassis = car.find("Base/Chasis");
    ASSERT_NE(chassis, nullptr);
    auto* renderer = chassis->getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_FALSE(renderer->sharedMaterials.empty());
    for (auto& m : renderer->sharedMaterials) {
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->hasColor("_Color"));
        EXPECT_TRUE(m->hasColor("_EmissionColor")) << "the hurt blink sets it";
    }
    // Guards the order of the hierarchy: a mesh that the search reaches before the chassis would
    // be the one that blinks.
    EXPECT_EQ(car.getComponentInChildren<engine::MeshRenderer>(true), renderer)
        << "the blink takes the first renderer found: the chassis";
}

TEST_F(ZelkShopTemplatesTest, EveryShopCarHasTheLayoutTheVehicleExpects) {
    for (auto& name : kShopCars) {
        auto* car = load("Cars/Prefabs/" + name);
        ASSERT_NE(car, nullptr) << name;
        // A copy gets "(Clone)" appended, so this template's name gives lock keys such as
        // "SportCoupe_0(Clone)". Renaming a template would orphan the unlocks already stored under
        // the old key.
        EXPECT_EQ(car->name(), name) << "copies are named after it, and so are the shop's lock keys";
        EXPECT_EQ(car->tag(), "Untagged") << "the run controller tags the copy";
        expectCarLayout(*car);
    }
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST_F(ZelkShopTemplatesTest, TheDefaultCarIsTheGaragesDefault) {
    // Ties the default name held in code to an asset that exists; renaming either one alone fails
    // here.
    EXPECT_NE(load("Cars/Prefabs/" + Quorvath::Gen::carName), nullptr);
}

TEST_F(ZelkShopTemplatesTest, ThePoliceCarIsAnEnemyThatChasesThePlayer) {
    auto* police = load(kPoliceCar);
    ASSERT_NE(police, nullptr);
    EXPECT_EQ(police->tag(), "Enemy");
    // The police car goes through the same layout check as the shop cars, since it carries the
    // same ZelkCar component.
    expectCarLayout(*police);
    auto* zelk = police->getComponent<ZelkCar>();
    EXPECT_FALSE(zelk->chaseOtherCars);
    EXPECT_TRUE(zelk->avoidObstacles);
}

TEST_F(ZelkShopTemplatesTest, TheMoneyCounterCarriesAnAudioSourceAndTheCashRegisterIsAClip) {
    auto* counter = load("Effects/Money Counter");
    ASSERT_NE(counter, nullptr);
    auto* source = counter->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->clip) << "its counting sound";
    auto clip = w.rt().resources().load<engine::AudioClip>("Sounds/Cash Register");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length, 0);
}

// Runs the shop on the real assets: it opens on the unlocked first car, pages to the second and
// buys it with the exact amount of coins.
TEST_F(ZelkShopTemplatesTest, AShopOfTheRealCarsShowsTheirStatsAndSellsThem) {
    std::string items;
    for (auto& name : kShopCars) {
        if (!items.empty()) items += ", ";
        // Builds one item record per car. Only the first has lockState 1; the others are locked at
        // 500, which equals the balance stored below, so there is money for one purchase.
        items += R"({"itemIcon": {"template": "Cars/Prefabs/)" + name + R"("}, "lockState": )" +
                 (name == kShopCars[0] ? "1" : "0") + R"(, "price": 500})";
    }
    w.rt().store().setInt("Money", 500);
    w.loadJson(
        R"({"objects": [{"name": "Distance", "components": [{"type": "Text"}, {"type": "LevelDistanceUIManager", "distanceText": "Distance"}]},
        {"name": "Shop", "components": [{"type": "ZelkShop", "priceText": "Shop/Price",
        "items": [)" +
        items + R"(]}], "children": [
            {"name": "Price", "components": [{"type": "Text"}]},
            {"name": "Base", "children": [{"name": "Stats", "children": [
                {"name": "Speed", "children": [{"name": "Full", "components": [{"type": "Image"}]}]}]}]}]}]})");
    w.step(1);
    auto& shop = *w.get("Shop").getComponent<ZelkShop>();
    EXPECT_EQ(shop.currentIcon->name(), "OldHondaCivic_0(Clone)");
    EXPECT_EQ(w.get("Shop/Price").getComponent<engine::Text>()->text, "GO!");
    // The largest speed among the three templates. After paging, the second car's bar reads 1, so
    // that car is the one with speed 16: 16 / 16 = 1.
    EXPECT_FLOAT_EQ(shop.speedMax, 16);

    shop.ChangeItem(1);
    EXPECT_FLOAT_EQ(w.get("Shop/Base/Stats/Speed/Full").getComponent<engine::Image>()->fillAmount(), 1);
    // This scene has no select button, so the routine is started by name. The store is read
    // straight afterwards without a step, so the purchase has to be finished within this call.
    shop.startRoutine("SelectItem");
    EXPECT_EQ(w.rt().store().getInt("SportCoupe_0(Clone)"), 1);
    EXPECT_EQ(w.rt().store().getInt("Money"), 0);
    // Extra frames let errors from anything still running after the purchase reach the log before
    // it is counted.
    w.step(5);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST_F(ZelkShopTemplatesTest, TheGaragesCarAndAPoliceCarDriveInAPlainRaceWithoutErrorLines) {
    Quorvath::Gen::playerCarSpeed = 12;  // chasers run at the chosen car's speed
    // The ground box is 1 high and centred at y -0.5, so its top lies at y 0, which the height
    // checks below rely on. Its layer 8 matches groundLayer 256, because 1 << 8 = 256. The shop is
    // inactive and lists no items, so the player's car can't come from it.
    w.loadJson(R"({"objects": [
        {"name": "Distance", "components": [{"type": "Text"}, {"type": "LevelDistanceUIManager", "distanceText": "Distance"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "components": [{"type": "Camera"}]},
        {"name": "Probe", "components": [{"type": "ReflectionProbeFollower"}]},
        {"name": "Ground", "layer": 8, "scale": [200, 1, 2000], "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider"}]},
        {"name": "Police", "template": "Cars/Police/Police Car", "position": [6, 0, -10]},
        {"name": "GameController", "tag": "GameController", "components": [
            {"type": "ZelkGameController", "outlawFlag": true, "shopMenu": "Shop", "groundLayer": 256}]},
        {"name": "Shop", "active": false, "components": [{"type": "ZelkShop"}]}]})");
    w.run(2);
    auto* player = w.rt().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "OldHondaCivic_0(Clone)");
    EXPECT_GT(player->transform().position().z, 5) << "it drove forward";
    EXPECT_GT(player->transform().position().y, 0) << "it sits on the ground";
    EXPECT_LT(player->transform().position().y, 0.5f) << "it sits on the ground";
    // The police car starts at z -10, so it has to cover more than 15 units to pass this check;
    // standing still or turning away fails it.
    EXPECT_GT(w.get("Police").transform().position().z, 5) << "the police car chased it";
    // Goes through the lines one by one instead of counting errors, so that a failure prints the
    // text of the offending line.
    for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

}  // namespace
