// Pickups: only the player's vehicle collects; the named message with its float reaches the
// tagged receiver; effects, removal, the car-only pickups; and timed removal.
#include <gtest/gtest.h>

#include <functional>

#include "HazardScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/race/ZelkRemoveAfterTime.hpp"
#include "game/street/FlyManager.hpp"

namespace hazard_scene {
namespace {

using Quorvath::Gen;
using Quorvath::ZelkGameController;
using Quorvath::ZelkItem;

// Stands in for the real flight: the override only counts calls, so a test can tell that a flight
// was requested without any wings being made.
class FakeWings : public Quorvath::FlyManager {
public:
    int flights = 0;
    void InstantiateAndScaleWings() override { ++flights; }
};

// Builds the pickup from defaults and then lays `extra` over them key by key. A key given in
// `extra` replaces the whole default value, so passing `pickupEffect` drops the default template
// rather than merging with it. `randomRotation` is 0 to keep the yaw fixed.
Json item(Json extra = Json::object(), Json position = Json::array({0.5, 0, 0}), const std::string& name = "Pickup") {
    Json f = {{"randomRotation", 0}, {"pickupEffect", {{"template", "Test/Pickup Effect"}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
    return hazard(name, "ZelkItem", f, position, "Item");
}

// The player starts 50 units away; `driveIn` puts it onto the pickups at the origin.
class ZelkItemTest : public HazardTest {
protected:
    // Puts the player first in the object list and runs one step, so the pickups have started
    // before the test acts. At 50 units the car touches nothing during that step, so score and
    // effects are still untouched.
    void loadWithPlayer(std::vector<Json> extra, Json playerFields = Json::object()) {
        extra.insert(extra.begin(), car("Player", "Player", playerFields, {50, 0, 0}));
        load(std::move(extra));
        w.step();
    }
    // Moves the car by its transform and runs a single step. That one step has to cover both the
    // contact and the end-of-frame removal, which is why tests can check right afterwards that the
    // pickup is gone.
    void driveIn() {
        w.get("Player").transform().setPosition({0, 0, 0});
        w.step();
    }
    bool exists(const std::string& path) { return w.find(path) != nullptr; }
};

TEST_F(ZelkItemTest, ThePlayerCollectsCoinsByDefault) {
    loadWithPlayer({item()});
    ASSERT_EQ(ZelkItem::gameController.get(), &controller());
    driveIn();
    EXPECT_EQ(controller().score, 100);
    EXPECT_FALSE(exists("Pickup"));
    ASSERT_EQ(effects(), 1u);
    engine::SceneObject* effect = w.rt().findWithTag(kEffectTag);
    EXPECT_EQ(effect->name(), "Pickup Effect(Clone)");
    // The pickup stands at x 0.5 and the car at 0, so this check tells the pickup's position from
    // the collector's.
    EXPECT_NEAR(effect->transform().position().x, 0.5f, 1e-5) << "where the pickup stood";
    // The car stays on the spot for ten more steps. A pickup that paid at every contact step would
    // push the score past 100.
    w.step(10);
    EXPECT_EQ(controller().score, 100) << "once";
    EXPECT_EQ(errors(), 0);
}

// One message and its expected result. `check` gets both the controller and the car because some
// messages show up in the run's counters and others in the car's health.
struct MessageCase {
    const char* name;
    const char* touchFunction;
    float value;
    std::function<void(ZelkGameController&, Quorvath::ZelkCar&)> check;
};

class PickupMessage : public ZelkItemTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PickupMessage, ReachesTheRunControllerWithItsValue) {
    const MessageCase& c = GetParam();
    loadWithPlayer({item({{"touchFunction", c.touchFunction}, {"functionParameter", c.value}})});
    // Starting at 5 leaves room to see both health cases: 5 + 3 gives 8, while 5 + 30 would be 35
    // and is held at 10.
    carOf("Player").health = 5;
    driveIn();
    c.check(controller(), carOf("Player"));
    EXPECT_FALSE(exists("Pickup"));
    EXPECT_EQ(errors(), 0);
}

// The 2.9 row pins how the float becomes a whole score: the fraction is dropped, giving 2, where
// rounding would give 3. The last argument turns each row's `name` into the test's suffix, so
// names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    ZelkItem, PickupMessage,
    ::testing::Values(
        MessageCase{"Coins", "ChangeScore", 100, [](auto& gc, auto&) { EXPECT_EQ(gc.score, 100); }},
        MessageCase{"CoinsTruncated", "ChangeScore", 2.9f, [](auto& gc, auto&) { EXPECT_EQ(gc.score, 2); }},
        MessageCase{"Health", "ChangeHealth", 3, [](auto&, auto& car) { EXPECT_FLOAT_EQ(car.health, 8); }},
        MessageCase{"HealthCapped", "ChangeHealth", 30, [](auto&, auto& car) { EXPECT_FLOAT_EQ(car.health, 10); }},
        MessageCase{"Nitro", "ActivateNosButton", 1, [](auto& gc, auto&) { EXPECT_EQ(gc.nosCount, 1); }},
        MessageCase{"Mine", "ActivateMineButton", 1, [](auto& gc, auto&) { EXPECT_EQ(gc.mineCount, 1); }},
        MessageCase{"Missile", "ActivateMissileButton", 1, [](auto& gc, auto&) { EXPECT_EQ(gc.missileCount, 1); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ZelkItemTest, TheWingsPickupStartsAFlight) {
    loadWithPlayer({item({{"touchFunction", "ActivateWings"}, {"functionParameter", 0}})});
    auto& wings = w.get("Player").addComponent<FakeWings>();
    // `instance` is static and shared by all tests. It is pointed at the fake before the contact
    // so that the pickup's message ends in the counter.
    Quorvath::FlyManager::instance = &wings;
    driveIn();
    EXPECT_EQ(wings.flights, 1);
    // The fake belongs to this test's world, so the static reference is cleared before that world
    // goes away.
    Quorvath::FlyManager::instance.reset();
}

TEST_F(ZelkItemTest, TheWingsPickupWithoutWingsIsSkippedWithAWarning) {
    // Clears whatever an earlier test may have left in the static reference; otherwise the
    // missing-wings path might not be taken.
    Quorvath::FlyManager::instance.reset();
    loadWithPlayer({item({{"touchFunction", "ActivateWings"}})});
    driveIn();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "FlyManager missing"));
    EXPECT_FALSE(exists("Pickup"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(ZelkItemTest, ChasersAndOtherObjectsPassThrough) {
    // Each object meets only half of the condition: the chaser is a vehicle with the wrong tag,
    // and the crate has the player's tag but no vehicle. The real player stays 50 units away.
    loadWithPlayer({item(), car("Chaser", "Enemy", {}, {0.5, 0, 0}),
                    Json{{"name", "Crate"},
                         {"tag", "Player"},
                         {"position", {0.5, 0, 0}},
                         {"components", Json::array({Json{{"type", "BoxCollider"}},
                                                     Json{{"type", "Rigidbody"}, {"isKinematic", true}}})}}});
    w.step(5);
    EXPECT_TRUE(exists("Pickup"));
    EXPECT_EQ(controller().score, 0);
    EXPECT_EQ(effects(), 0u);
}

TEST_F(ZelkItemTest, AnEmptyOperationOnlyShowsTheEffectAndDisappears) {
    loadWithPlayer({item({{"touchFunction", ""}})});
    driveIn();
    EXPECT_EQ(controller().score, 0);
    EXPECT_EQ(effects(), 1u);
    EXPECT_FALSE(exists("Pickup"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(ZelkItemTest, NoReceiverWithTheTagLeavesThePickupInPlace) {
    // With no object to receive the message the pickup counts as unused: it shows no effect and
    // stays. Compare the next test, where a receiver exists but lacks the operation.
    loadWithPlayer({item({{"functionTarget", "Nobody"}})});
    driveIn();
    EXPECT_TRUE(exists("Pickup"));
    EXPECT_EQ(effects(), 0u);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ZelkItemTest, AReceiverWithoutTheOperationIsAnErrorAndThePickupIsStillUsed) {
    // The default receiver is found, so the pickup is spent even though the call fails. The name
    // in the error line is what leads back to the wrong field.
    loadWithPlayer({item({{"touchFunction", "NoSuchOperation"}})});
    driveIn();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "NoSuchOperation"));
    EXPECT_FALSE(exists("Pickup"));
    EXPECT_EQ(effects(), 1u);
}

// The -2 goes to the object tagged "Player", taking its health from 10 to 8. The score staying at
// 0 shows that the controller was not the receiver.
TEST_F(ZelkItemTest, TheTargetTagChoosesTheReceiver) {
    loadWithPlayer(
        {item({{"touchFunction", "ChangeHealth"}, {"functionParameter", -2}, {"functionTarget", "Player"}})});
    driveIn();
    EXPECT_FLOAT_EQ(carOf("Player").health, 8);
    EXPECT_EQ(controller().score, 0);
}

TEST_F(ZelkItemTest, OnlyAnActiveObjectWithTheTagReceives) {
    loadWithPlayer(
        {item({{"functionTarget", "Bank"}}), Json{{"name", "Closed Bank"}, {"tag", "Bank"}, {"active", false}}});
    driveIn();
    EXPECT_TRUE(exists("Pickup")) << "an inactive object is not found";
}

TEST_F(ZelkItemTest, WithoutARunControllerAContactDoesNothing) {
    // The scene goes straight into the world instead of through `load`, so it has no run
    // controller. The static `gameController` must then read as null, and the contact must be
    // ignored without an error.
    w.loadJson(Json{
        {"objects", Json::array({item(), Json{{"name", "Player"},
                                              {"tag", "Player"},
                                              {"position", {0.5, 0, 0}},
                                              {"components",
                                               Json::array({Json{{"type", "BoxCollider"}},
                                                            Json{{"type", "Rigidbody"}, {"isKinematic", true}}})}}})}}
                   .dump());
    w.step(5);
    EXPECT_EQ(ZelkItem::gameController.get(), nullptr);
    EXPECT_TRUE(exists("Pickup"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(ZelkItemTest, TheSharedControllerIsReplacedInTheNextScene) {
    loadWithPlayer({item()});
    // Held as a `Ref`, not a raw pointer, because it is questioned after its object has been
    // destroyed.
    engine::Ref<ZelkGameController> first = &controller();
    ASSERT_EQ(ZelkItem::gameController.get(), first.get());
    loadWithPlayer({item()});
    EXPECT_TRUE(first.missing()) << "the first scene's controller is gone";
    EXPECT_EQ(ZelkItem::gameController.get(), &controller());
    driveIn();
    EXPECT_EQ(controller().score, 100);
}

// ---- car-only pickups ---------------------------------------------------------------------------------

TEST_F(ZelkItemTest, ACarOnlyPickupStartingAfterTheBailOutIsGoneHavingDoneNothing) {
    // Set before loading because the pickup looks at this flag when it starts. Setting it after
    // the first step would test a different path.
    Gen::playerGamePlaySpawned = true;
    // The player sits on both pickups from the first frame.
    load({car("Player", "Player"), item({{"notForPlayerCharacter", true}}, {0.5, 0, 0}, "Car Only"),
          item({}, {-0.5, 0, 0}, "For Everyone")});
    w.step();
    EXPECT_FALSE(exists("Car Only"));
    EXPECT_FALSE(exists("For Everyone"));
    EXPECT_EQ(controller().score, 100) << "only the other one paid";
    EXPECT_EQ(effects(), 1u);
}

// Pairs the pickup's own flag with whether the removal call may take it away.
struct RemoveCase {
    bool notForPlayerCharacter;
    bool removed;
};

class RemoveForDriver : public ZelkItemTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveForDriver, RemovesOnlyCarOnlyPickups) {
    const RemoveCase c = GetParam();
    loadWithPlayer({item({{"notForPlayerCharacter", c.notForPlayerCharacter}})});
    // The method is called directly, with the player far off. The step after it lets the removal
    // take effect, and the zero effects show that removal is not the same as collecting.
    w.get("Pickup").getComponent<ZelkItem>()->RemoveFromPayerCharacter();
    w.step();
    EXPECT_EQ(exists("Pickup"), !c.removed);
    EXPECT_EQ(effects(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ZelkItem, RemoveForDriver,
                         ::testing::Values(RemoveCase{true, true}, RemoveCase{false, false}));

TEST_F(ZelkItemTest, TheBailOutSweepsCarOnlyPickupsByName) {
    loadWithPlayer(
        {item({{"notForPlayerCharacter", true}}, {20, 0, 0}, "Car Only"), item({}, {-20, 0, 0}, "For Everyone")});
    // The message goes by name to every object tagged "Item", including the pickup meant for
    // everyone. The choice is therefore made by each pickup from its own flag, not by the sender.
    for (auto* o : w.rt().findAllWithTag("Item")) w.rt().sendMessage(*o, "RemoveFromPayerCharacter");
    w.step();
    EXPECT_FALSE(exists("Car Only"));
    EXPECT_TRUE(exists("For Everyone"));
}

// ---- timed removal --------------------------------------------------------------------------------------

Json timed(float seconds) {
    return Json{{"name", "Smoke"},
                {"components", Json::array({Json{{"type", "ZelkRemoveAfterTime"}, {"removeAfterTime", seconds}}})}};
}

// Steps are 0.02 s, so 25 of them land right on 0.5 s, where float rounding could decide either
// way. Checking after 24 and after 26 steps keeps clear of that edge.
TEST_F(ZelkItemTest, RemoveAfterTimeCountsGameTimeFromStart) {
    load({timed(0.5f)});
    w.step(24);  // 0.48 s
    EXPECT_TRUE(exists("Smoke"));
    w.step(2);  // 0.52 s
    EXPECT_FALSE(exists("Smoke"));
}

TEST_F(ZelkItemTest, RemoveAfterTimeSlowsWithTheTimeScale) {
    load({timed(0.5f)});
    // At half scale each 0.02 s step adds 0.01 s, so 48 steps make 0.48 s and four more make 0.52
    // s. Counting unscaled time would remove the object after about 25 steps.
    w.rt().setTimeScale(0.5f);
    w.step(48);  // 0.48 s of game time
    EXPECT_TRUE(exists("Smoke"));
    w.step(4);
    EXPECT_FALSE(exists("Smoke"));
}

TEST_F(ZelkItemTest, RemoveAfterTimeZeroRemovesAtTheEndOfTheFirstFrame) {
    load({timed(0)});
    // Loading alone must not remove the object, even with a delay of zero; a frame has to run
    // first.
    ASSERT_TRUE(exists("Smoke"));
    w.step();
    EXPECT_FALSE(exists("Smoke"));
}

TEST_F(ZelkItemTest, RemoveAfterTimeDefaultsToOneSecond) {
    EXPECT_FLOAT_EQ(Quorvath::ZelkRemoveAfterTime{}.removeAfterTime, 1);
}

}  // namespace
}  // namespace hazard_scene
