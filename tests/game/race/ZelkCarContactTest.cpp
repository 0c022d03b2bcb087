// Touching actors hurt each other, each with its own damage and cooldown; every health change
// goes through ChangeHealth, which caps health, fills the bars, shakes the camera for the player.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ZelkCarHealthScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "game/shell/ProcessState.hpp"

using engine::Json;
using health_scene::actor;
using health_scene::HealthWorld;
using Quorvath::Gen;
using Quorvath::ZelkCar;

namespace {

// Adds a way to wait for the first contact, so that a test need not know on which frame the
// overlap is noticed.
struct ZelkCarContactTest : health_scene::HealthTest {
    // Steps until `car`'s health differs from `before`; the number of frames, or -1.
    static int framesUntilHealthChanges(HealthWorld& h, ZelkCar& car, int max = 30) {
        const float before = car.health;
        // Counting starts at 1, so a result above 0 means a change was seen and -1 means that
        // `max` frames passed without one. The comparison is exact and catches a gain as well as a
        // loss.
        for (int i = 1; i <= max; ++i) {
            h.w.step();
            if (car.health != before) return i;
        }
        return -1;
    }
};

// Actors 1.5 apart overlap (boxes of 2); 3 apart they do not. They never turn (dead zone 180).
Json standing(const std::string& name, int damage, float z, const std::string& tag = "Enemy", Json extra = {}) {
    Json fields = {{"damage", damage}, {"chaseAngleRange", {180, 180}}};
    // The default argument is not an object and is skipped. Entries of a real object are copied
    // last, so they win over the defaults above.
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return actor(name, fields, Json::array({0, 0, z}), tag);
}

}  // namespace

// Police at z 1.5 touches both neighbours, the player at 0 and the third actor at 3. Those two are
// 3 apart and never touch each other, so every exchange involves the police car.
TEST_F(ZelkCarContactTest, PlayerAndPoliceDealTheirOwnDamageThenWaitOutTheirCooldownsWhileAThirdStillHurts) {
    Json third = standing("Third", 2, 3);
    // Kept inactive at first, so the opening exchange is between the player and the police car
    // alone.
    third["active"] = false;
    HealthWorld h({standing("Player", 3, 0, "Player"), standing("Police", 1, 1.5f), third}, "Player");
    ZelkCar& player = *h.car("Player");
    ZelkCar& police = *h.car("Police");

    // An assertion that stops the test: without a contact none of the numbers below would mean
    // anything.
    ASSERT_GT(framesUntilHealthChanges(h, police), 0);
    EXPECT_FLOAT_EQ(police.health, 7) << "the player's damage 3";
    EXPECT_FLOAT_EQ(player.health, 9) << "the police car's damage 1";
    EXPECT_NEAR(player.hurtDelayCount, 2, 0.02) << "each starts its own cooldown (counted down from this frame)";
    EXPECT_NEAR(police.hurtDelayCount, 2, 0.02);

    // Halfway through the cooldown of 2 s; the boxes still overlap, but no more damage is dealt.
    h.w.run(1.0);
    EXPECT_FLOAT_EQ(police.health, 7);
    EXPECT_FLOAT_EQ(player.health, 9);

    // A third actor touching the police car still deals its damage; the police car, cooling
    // down, deals none back.
    h.w.get("Third").setActive(true);
    // A few frames are enough for the new contact to register: 7 - 2 = 5 for the police car.
    h.w.step(3);
    EXPECT_FLOAT_EQ(police.health, 5);
    EXPECT_FLOAT_EQ(h.car("Third")->health, 10);

    h.w.run(0.9);  // 1.9 s after the first exchange
    EXPECT_FLOAT_EQ(police.health, 5);
    EXPECT_FLOAT_EQ(player.health, 9);

    h.w.run(0.15);  // past 2 s: both deal damage again
    // 5 - 3 = 2. The third actor adds nothing here, because its own cooldown started about a
    // second later than the player's.
    EXPECT_FLOAT_EQ(police.health, 2) << "the player's second hit";
    // The police car has one cooldown for all its contacts: its next hit goes to one of the two.
    EXPECT_FLOAT_EQ(player.health + h.car("Third")->health, 18);
}

TEST_F(ZelkCarContactTest, HealthNeverRisesAboveHealthMax) {
    // `damageFirst` is negative or 0 and is applied before the gain. For example 10 - 4 + 1.5 =
    // 7.5 stays as it is, while 10 - 4 + 100 = 106 is cut to 10.
    struct Row {
        const char* what;
        float damageFirst;
        float gain;
        float expected;
    };
    for (Row row : {Row{"full health gains nothing", 0, 5, 10}, Row{"a big pickup fills up to the max", -4, 100, 10},
                    Row{"a small one adds", -4, 1.5f, 7.5f}, Row{"an exact refill", -4, 4, 10}}) {
        SCOPED_TRACE(row.what);
        HealthWorld h({standing("Player", 1, 0, "Player")}, "Player");
        ZelkCar& player = *h.car("Player");
        if (row.damageFirst != 0) player.ChangeHealth(row.damageFirst);
        // Pickups reach the player's car through the run controller's own ChangeHealth.
        EXPECT_TRUE(h.w.rt().sendMessage(h.w.get("GameController"), "ChangeHealth", row.gain));
        EXPECT_FLOAT_EQ(player.health, row.expected);
        EXPECT_FLOAT_EQ(player.healthMax, 10);
        // Whole values are shown without decimals, "10", and others with them, "7.5".
        EXPECT_EQ(h.healthText(), fmt::format("{}", row.expected));
        // The bar shows health divided by healthMax, so 7.5 of 10 fills it to 0.75.
        EXPECT_FLOAT_EQ(h.healthFill(), row.expected / 10);
    }
}

TEST_F(ZelkCarContactTest, ChaserHealthIsCappedToo) {
    // There is no player in this world, so the cap is shown not to depend on the player's display
    // or the run controller.
    HealthWorld h({standing("Police", 1, 0)});
    h.car("Police")->ChangeHealth(3);
    EXPECT_FLOAT_EQ(h.car("Police")->health, 10);
}

TEST_F(ZelkCarContactTest, AfterTheBailOutPoliceLeaveEachOtherAloneButStillHurtOtherActors) {
    // `onFoot` stands for the time after the bail-out. "Enemy" and "Humvee" both count as police
    // then, in any pairing, while "Untagged" does not and still trades damage.
    struct Row {
        const char* tagA;
        const char* tagB;
        bool onFoot;
        bool exchange;
    };
    for (Row row : {Row{"Enemy", "Enemy", false, true}, Row{"Enemy", "Humvee", false, true},
                    Row{"Enemy", "Enemy", true, false}, Row{"Enemy", "Humvee", true, false},
                    Row{"Humvee", "Humvee", true, false}, Row{"Enemy", "Untagged", true, true}}) {
        SCOPED_TRACE(std::string(row.tagA) + " / " + row.tagB + (row.onFoot ? " on foot" : " in the car"));
        // Set before the world is built, so the flag already holds at the first contact.
        Gen::playerGamePlaySpawned = row.onFoot;
        HealthWorld h({standing("A", 1, 0, row.tagA), standing("B", 1, 1.5f, row.tagB)});
        h.w.step(5);
        // An exchange costs each side 1, 10 to 9. Five frames are far shorter than the cooldown,
        // so a second hit cannot blur the result.
        EXPECT_FLOAT_EQ(h.car("A")->health, row.exchange ? 9 : 10);
        EXPECT_FLOAT_EQ(h.car("B")->health, row.exchange ? 9 : 10);
        // Clears the static flag, so the next row and later tests do not inherit it.
        Quorvath::process_state::reset();
    }
}

TEST_F(ZelkCarContactTest, AGunnerBulletHurtsThePlayerButThePlayersSideStaysQuiet) {
    Json bullet = standing("Humvee Bullet(Clone)", 2, 1.5f, "Untagged");
    // The player does have a hit effect, and its health is well above its damage of 1. The missing
    // effect below is therefore due to the bullet and not to the rule about health and damage.
    HealthWorld h({standing("Player", 1, 0, "Player", {{"hitEffect", {{"template", "Test/Hit"}}}}), bullet}, "Player");
    h.w.step(5);
    EXPECT_FLOAT_EQ(h.car("Player")->health, 8);
    EXPECT_FLOAT_EQ(h.car("Humvee Bullet(Clone)")->health, 9) << "both sides exchange damage";
    EXPECT_FALSE(h.w.log().contains(engine::LogLevel::Info, "Humvee Bullet(Clone)")) << "the player logs nothing";
    EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Info, "Player")) << "the bullet's side logs the player";
    EXPECT_EQ(h.rootCopies("Hit(Clone)"), 0) << "and the player shows no hit effect";
}

TEST_F(ZelkCarContactTest, TheHitEffectShowsOnlyWhenTheDealersHealthExceedsItsDamage) {
    // The comparison is strict: 1.5 against 1 shows the effect, 1 against 1 does not.
    struct Row {
        float health;
        int damage;
        int effects;
    };
    for (Row row : {Row{1.5f, 1, 1}, Row{1, 1, 0}, Row{10, 3, 1}, Row{3, 3, 0}}) {
        SCOPED_TRACE(row.health);
        // The victim has damage 0, so the dealer's health stays at the value of the row while the
        // contact is worked out.
        HealthWorld h({standing("Dealer", row.damage, 0, "Enemy", {{"hitEffect", {{"template", "Test/Hit"}}}}),
                       standing("Victim", 0, 1.5f, "Untagged", {{"health", 100}})});
        // Written straight into the field, so no health change runs and the start values of the
        // scene do not matter.
        h.car("Dealer")->health = row.health;
        h.w.step(5);
        // The damage lands in all rows; only the effect depends on the dealer's health.
        EXPECT_FLOAT_EQ(h.car("Victim")->health, 100.0f - static_cast<float>(row.damage));
        EXPECT_EQ(h.rootCopies("Hit(Clone)"), row.effects);
    }
}

TEST_F(ZelkCarContactTest, TheHitEffectAppearsAtTheDealersPose) {
    HealthWorld h({standing("Dealer", 1, 0, "Enemy", {{"hitEffect", {{"template", "Test/Hit"}}}}),
                   standing("Victim", 0, 1.5f, "Untagged")});
    // Shifted off the origin, so an effect left at the default position would fail. The gap to the
    // victim is 1.3, which still overlaps.
    h.w.get("Dealer").transform().setPosition({0, 0, 0.2f});
    h.w.step(5);
    engine::SceneObject* hit = h.w.rt().findByName("Hit(Clone)");
    ASSERT_NE(hit, nullptr);
    // Compared with the dealer's position after the steps, which works because the dealer stays
    // where it was put.
    EXPECT_EQ(hit->transform().position(), h.w.get("Dealer").transform().position());
}

TEST_F(ZelkCarContactTest, AnActorWithoutAVehicleActorIsNotHurtAndStartsNoCooldown) {
    // A trigger box of the usual size that overlaps the police car but has no vehicle component,
    // so there is nobody to hurt.
    Json wall = {{"name", "Wall"},
                 {"position", {0, 0, 1.5}},
                 {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}}})}};
    HealthWorld h({standing("Police", 1, 0), wall});
    h.w.step(5);
    // The cooldown starts when damage is dealt and not at the touch itself. Otherwise brushing a
    // wall would protect the next real victim for 2 s.
    EXPECT_FLOAT_EQ(h.car("Police")->hurtDelayCount, 0);
}

TEST_F(ZelkCarContactTest, EveryDamagingStepOnThePlayerShakesTheCameraButTheStartDoesNot) {
    // Building the world already runs the player's start, which calls ChangeHealth(0). That
    // refreshes the display, but a change of zero is no damage and must not shake.
    HealthWorld h({standing("Player", 1, 0, "Player")}, "Player");
    EXPECT_FALSE(h.shaking()) << "ChangeHealth(0) at start does not shake";
    EXPECT_EQ(h.healthText(), "10") << "but it shows the health";

    for (float change : {-1.0f, -0.5f, -2.0f}) {
        // Stopped before each change, so a shake seen afterwards was started by that change and is
        // not left over from the one before.
        h.stopShake();
        h.car("Player")->ChangeHealth(change);
        EXPECT_TRUE(h.shaking()) << change;
    }
    h.stopShake();
    // Health is 6.5 by now, so the gain raises it to 8.5 in full and is not swallowed by the cap.
    h.car("Player")->ChangeHealth(2);
    EXPECT_FALSE(h.shaking()) << "a gain does not shake";
}

TEST_F(ZelkCarContactTest, AChaserBeingHurtNeitherShakesTheCameraNorTouchesTheDisplay) {
    // Five apart the boxes do not meet, so the direct call below is the sole health change.
    HealthWorld h({standing("Player", 1, 0, "Player"), standing("Police", 1, 5)}, "Player");
    h.car("Police")->ChangeHealth(-3);
    EXPECT_FALSE(h.shaking());
    EXPECT_EQ(h.healthText(), "10");
}

TEST_F(ZelkCarContactTest, APlayerHitWithoutTheCameraRigsAnimationIsATemplateError) {
    HealthWorld h({standing("Player", 1, 0, "Player")}, "Player");
    h.w.rt().destroy(*h.w.get("Camera Rig").getComponent<engine::Animation>());
    // One frame lets the removal of the component take effect before the hit arrives.
    h.w.step(1);
    // A pickup's or obstacle's hit arrives through the run controller.
    h.w.rt().sendMessage(h.w.get("GameController"), "ChangeHealth", -1.0f);
    EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Error, "animation on the camera rig"));
    // Shows the order inside ChangeHealth: the new health is stored first, then the camera shakes,
    // then the display is refreshed. An error at the shake therefore leaves health at 9 and the
    // text at "10".
    EXPECT_FLOAT_EQ(h.car("Player")->health, 9) << "the health change itself happened";
    EXPECT_EQ(h.healthText(), "10") << "the rest of the health change stopped at the shake";
}
