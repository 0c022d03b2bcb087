// The player car's first death: the driver bails out with 1 health, police turn into dogs and
// cops, car-only pickups vanish, the missile button hides, and for 1 s of game time nothing
// can touch the driver.
#include <gtest/gtest.h>

#include "ZelkCarHealthScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/util/Characters.hpp"

using engine::Json;
using engine::Vec3;
using health_scene::actor;
using health_scene::HealthWorld;
using Quorvath::Gen;
namespace characters = Quorvath::characters;
using Quorvath::ZelkCar;

namespace {

struct ZelkCarBailOutTest : health_scene::HealthTest {};

Json still() { return Json{{"chaseAngleRange", {180, 180}}}; }

// Fields in extra are written over the defaults, so a test names only what it changes: {"speed",
// 8} keeps the fixed chase angle and adds the speed.
Json player(Json extra = Json::object()) {
    Json fields = still();
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return actor("Player", fields, Json::array({0, 0, 0}), "Player");
}

Json police(const std::string& name, float z, const std::string& tag = "Enemy", Json extra = Json::object()) {
    Json fields = still();
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return actor(name, fields, Json::array({0, 0, z}), tag);
}

// The collider is a trigger, so a pickup reports contact without blocking the car. carOnly decides
// whether it vanishes when the driver bails out, and touchFunction names what a touch calls.
Json pickup(const std::string& name, bool carOnly, float z, const std::string& touchFunction = "") {
    return Json{
        {"name", name},
        {"tag", "Item"},
        {"position", {0, 0, z}},
        {"components",
         Json::array({{{"type", "ZelkItem"}, {"notForPlayerCharacter", carOnly}, {"touchFunction", touchFunction}},
                      {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}}})}};
}

bool colliderOn(HealthWorld& h, const std::string& name) {
    return h.w.get(name).getComponent<engine::Collider>()->enabled();
}

}  // namespace

TEST_F(ZelkCarBailOutTest, TheCarsFirstDeathLeavesTheDriverWithOneHealthInPlaceOfTheCar) {
    HealthWorld h({player({{"deathEffect", {{"template", "Test/Death"}}}})}, "Player");
    // Switched on first, so that finding it inactive later is the bail-out's doing.
    h.w.get("Missile Button").setActive(true);
    // Off the origin, so the wreck's position below shows that the effect appears where the car
    // was.
    h.w.get("Player").transform().setPosition({2, 0, 5});
    // 10 - 4 = 6, and this is the last value the display receives before the bail-out. The car's
    // health then becomes 1 while the text stays at "6".
    h.hurtPlayer(4);
    EXPECT_EQ(h.healthText(), "6");

    h.bailOut();
    ZelkCar& car = *h.car("Player");
    // A fixed value, not what was left of the car's health.
    EXPECT_FLOAT_EQ(car.health, 1);
    EXPECT_TRUE(Gen::playerGamePlaySpawned);
    EXPECT_FALSE(Gen::allowGameOver);
    EXPECT_FALSE(colliderOn(h, "Player")) << "nothing can reach the driver during the grace";
    EXPECT_FALSE(h.w.get("Missile Button").activeSelf());
    EXPECT_TRUE(h.spy->delays.empty()) << "no game over at the first death";
    // Slow motion belongs to the final death only; the first one leaves the game at full speed.
    EXPECT_FLOAT_EQ(h.w.rt().time().timeScale, 1);
    EXPECT_EQ(h.healthText(), "6") << "the display keeps the value from before that hit";

    engine::SceneObject& root = h.w.get("Player");
    EXPECT_FALSE(root.child(0)->activeSelf()) << "the car's model is hidden";
    EXPECT_FALSE(root.child(1)->activeSelf());
    engine::SceneObject* driver = h.characterOf("Player");
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->name(), "TestDriver(Clone)");
    EXPECT_EQ(driver->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(driver->transform().localScale(), Vec3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(driver->transform().localRotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Info, "Prefab instantiated successfully!"));

    engine::SceneObject* wreck = h.w.rt().findByName("Death(Clone)");
    ASSERT_NE(wreck, nullptr) << "the car's destruction shows its death effect";
    EXPECT_EQ(wreck->transform().position(), Vec3(2, 0, 5));

    h.w.run(1.1);
    // Negative damage heals: 1 - (-2) = 3. It has to wait until the grace is over to take effect.
    h.hurtPlayer(-2);
    EXPECT_FLOAT_EQ(car.health, 3);
    EXPECT_EQ(h.healthText(), "3") << "the driver's next health change refreshes the display";
    EXPECT_EQ(h.errors(), 0);
}

TEST_F(ZelkCarBailOutTest, ThePoliceTurnIntoDogsAboutSevenInTenOrIntoTheScenesCop) {
    std::vector<Json> objects = {player()};
    // The patrol cars stand ahead of the player from z = 10 to 127 and the Humvees behind from -10
    // to -67, each 3 apart, so none of them starts on top of another or on the player.
    for (int i = 0; i < 40; ++i) objects.push_back(police("Police " + std::to_string(i), 10.0f + 3 * i));
    for (int i = 0; i < 20; ++i) objects.push_back(police("Humvee " + std::to_string(i), -10.0f - 3 * i, "Humvee"));
    HealthWorld h(objects, "Player");
    h.bailOut();

    int dogs = 0, cops = 0;
    for (int i = 0; i < 60; ++i) {
        // Indices 40 to 59 map to "Humvee 0" to "Humvee 19".
        const std::string name = i < 40 ? "Police " + std::to_string(i) : "Humvee " + std::to_string(i - 40);
        SCOPED_TRACE(name);
        engine::SceneObject& o = h.w.get(name);
        engine::SceneObject* character = h.characterOf(name);
        ASSERT_NE(character, nullptr);
        // Three children of the vehicle plus the character, which therefore sits at index 3. Code
        // that finds the character by index depends on it being added last.
        EXPECT_EQ(o.childCount(), 4) << "appended after the vehicle's own children";
        EXPECT_FALSE(o.child(0)->activeSelf());
        EXPECT_FALSE(o.child(1)->activeSelf());
        EXPECT_TRUE(h.car(name)->emenyCharacterFlag);
        auto* siren = o.getComponent<engine::AudioSource>();
        if (character->name() == "Police Dog(Clone)") {
            ++dogs;
            // The dog template is not evenly scaled: (1, 2, 1) times 1.6 gives (1.6, 3.2, 1.6).
            // Setting the scale to 1.6 instead of multiplying would flatten it.
            EXPECT_EQ(character->transform().localScale(), Vec3(1.6f, 3.2f, 1.6f)) << "its own scale times 1.6";
            ASSERT_TRUE(siren->clip);
            EXPECT_EQ(siren->clip->name, "Police Dog");
            EXPECT_TRUE(siren->isPlaying()) << "it barks";
            EXPECT_FALSE(siren->mute);
        } else {
            ++cops;
            EXPECT_EQ(character->name(), "Level 1 Police Cop(Clone)");
            EXPECT_EQ(character->transform().localScale(), Vec3(1.6f, 1.6f, 1.6f));
            EXPECT_TRUE(siren->mute) << "a cop silences the siren";
        }
    }
    EXPECT_EQ(dogs + cops, 60);
    // Sixty draws at 0.7 give 42 dogs on average; the bounds allow 8 either way, a little over two
    // standard deviations.
    EXPECT_GE(dogs, 34) << "about seven in ten";
    EXPECT_LE(dogs, 50);
    EXPECT_GE(cops, 1);
    EXPECT_EQ(h.rootCopies("Police Spawn Effect(Clone)"), 60) << "one spawn effect each";
    EXPECT_EQ(h.errors(), 0);
}

TEST_F(ZelkCarBailOutTest, SevenDrawsInTenAreDogs) {
    // The fixed seed makes the sequence of draws repeatable, so this test gives the same result on
    // each run.
    engine::Random random(7);
    int dogs = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        // The scene name matters only when a cop is drawn; the dog's path is the same for any
        // scene.
        const characters::PoliceCharacter c = characters::drawPoliceCharacter(random, "Level 3");
        if (c.dog) {
            ++dogs;
            EXPECT_EQ(c.templatePath, "EnemyCharacters/Prefabs/Police Dog");
        } else {
            EXPECT_EQ(c.templatePath, "EnemyCharacters/Prefabs/Level 3 Police Cop");
        }
    }
    // About 14000 dogs are expected and the tolerance allows 300 either way, more than four
    // standard deviations, so only a changed probability should break it.
    EXPECT_NEAR(static_cast<double>(dogs) / kDraws, 0.7, 0.015);
}

TEST_F(ZelkCarBailOutTest, EachRaceSceneHasItsOwnCop) {
    for (const char* scene : {"Level 1", "Level 2", "Level 3"}) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(characters::copTemplatePath(scene), std::string("EnemyCharacters/Prefabs/") + scene + " Police Cop");
        EXPECT_EQ(characters::copCopyName(scene), std::string(scene) + " Police Cop(Clone)");
    }
    // In "Level 2" the cops come from that scene's own template (the one under assets/).
    std::vector<Json> objects = {player()};
    for (int i = 0; i < 12; ++i) objects.push_back(police("Police " + std::to_string(i), 10.0f + 3 * i));
    HealthWorld h(objects, "Player", 1, "Level 2");
    h.bailOut();
    int cops = 0;
    // Counts only cops with this scene's name. A "Level 1" cop would not count, so the check after
    // the loop fails if the scene is ignored.
    for (int i = 0; i < 12; ++i)
        if (h.characterOf("Police " + std::to_string(i))->name() == "Level 2 Police Cop(Clone)") ++cops;
    EXPECT_GE(cops, 1);
    EXPECT_EQ(h.errors(), 0);
}

TEST_F(ZelkCarBailOutTest, CarOnlyPickupsVanishAndTheOthersStay) {
    // Both pickups lie well ahead of the player, so the one that goes is removed by the bail-out
    // and not by being collected.
    HealthWorld h({player(), pickup("Nitro", true, 20), pickup("Coin", false, 25)}, "Player");
    h.bailOut();
    h.w.step(1);
    EXPECT_FALSE(h.exists("Nitro"));
    EXPECT_TRUE(h.exists("Coin"));
}

TEST_F(ZelkCarBailOutTest, DuringTheOneSecondGraceTheDriverTakesNoDamageAndCollectsNothing) {
    // A police car that hurts every 0.1 s, parked on the player.
    HealthWorld h(
        {player({{"health", 3}, {"damage", 0}}), police("Police", 1.5f, "Enemy", {{"hurtDelay", 0.1}, {"health", 100}}),
         pickup("Coin", false, 0, "ChangeScore")},
        "Player");
    h.w.get("Coin").setActive(false);  // laid down on the driver once he is on foot
    ZelkCar& driver = *h.car("Player");
    int frames = 0;
    // The frame limit turns a car that never dies into a failed assertion instead of an endless
    // loop.
    while (!Gen::playerGamePlaySpawned && frames < 120) {
        h.w.step();
        ++frames;
    }
    ASSERT_TRUE(Gen::playerGamePlaySpawned) << "the police car destroyed the car";
    const double bailedOutAt = h.w.rt().time().time;
    h.w.get("Coin").setActive(true);

    // Checks each frame and not just the end, so a hit that landed and was later made good would
    // still be caught. Stopping at 0.95 s keeps the loop inside the 1 s grace.
    while (h.w.rt().time().time - bailedOutAt < 0.95) {
        h.w.step();
        ASSERT_FLOAT_EQ(driver.health, 1) << "at " << h.w.rt().time().time - bailedOutAt;
    }
    EXPECT_FALSE(Gen::allowGameOver);
    EXPECT_EQ(h.gc().score, 0) << "no pickup during the grace";
    EXPECT_TRUE(h.exists("Coin"));

    // Takes the total to about 1.1 s, just past the grace, which leaves the parked police car time
    // for a hit.
    h.w.run(0.15);
    EXPECT_TRUE(Gen::allowGameOver) << "1 s of game time later";
    // The coin must be collected before the fatal hit lands, because score changes after the
    // driver's death are ignored.
    EXPECT_EQ(h.gc().score, 100) << "the driver picks up again";
    EXPECT_TRUE(Gen::playerDieFlag) << "with 1 health the first damaging contact is the final death";
    ASSERT_EQ(h.spy->delays.size(), 1u);
    EXPECT_FLOAT_EQ(h.spy->delays[0], 1.2f);
}

TEST_F(ZelkCarBailOutTest, APausedGameHoldsTheGrace) {
    HealthWorld h({player()}, "Player");
    h.bailOut();
    h.w.rt().setTimeScale(0);
    // Three real seconds pass but no game time, so a grace timed by the real clock would have
    // ended here.
    h.w.run(3);
    EXPECT_FALSE(Gen::allowGameOver);
    h.w.rt().setTimeScale(1);
    // 0.9 s of game time is still inside the grace; the 0.15 s that follows brings it to 1.05 s.
    h.w.run(0.9);
    EXPECT_FALSE(Gen::allowGameOver);
    h.w.run(0.15);
    EXPECT_TRUE(Gen::allowGameOver);
    EXPECT_TRUE(colliderOn(h, "Player"));
}

TEST_F(ZelkCarBailOutTest, AGraceAlwaysEndsEvenWhenAPoliceTemplateLacksItsAudioSource) {
    Json broken = police("Broken", 10);
    // Relies on actor() putting the audio source last in the component list; with another order
    // this would remove a different component.
    broken["components"].erase(broken["components"].size() - 1);  // no siren
    HealthWorld h({player(), broken, police("Police", 20), pickup("Nitro", true, 30)}, "Player");
    h.bailOut();
    EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Error, "audio source on the police actor"));
    EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Error, "Broken")) << "the error names the object";
    // "Police" is built after "Broken", so it shows that one actor's failure does not end the loop
    // over the others.
    EXPECT_NE(h.characterOf("Police"), nullptr) << "the other police still turn";
    h.w.step(1);
    EXPECT_FALSE(h.exists("Nitro")) << "the pickup sweep still runs";

    // The end of the grace must not depend on the transformation succeeding: otherwise the
    // collider would stay off and the run could not end.
    h.w.run(1.05);
    EXPECT_TRUE(Gen::allowGameOver) << "the driver does not stay untouchable for good";
    EXPECT_TRUE(colliderOn(h, "Player"));
}

TEST_F(ZelkCarBailOutTest, MissingCharacterTemplatesAreLoggedAndTheActorsGoOnWithoutAModel) {
    struct Row {
        const char* playerName;
        const char* scene;
        const char* expectedError;
    };
    // The second name climbs out of the players folder and must count as not found. The third has
    // a valid driver but a scene without a cop template, so the error appears only when a cop is
    // drawn, hence the twelve police.
    for (Row row : {Row{"Nobody", "Level 1", "Prefab 'Nobody' not found in Resources folder!"},
                    Row{"../Cars/Prefabs/OldHondaCivic_0", "Level 1", "not found in Resources folder!"},
                    Row{health_scene::kDriverName, "Level 9", "Prefab Police Cop not found in Resources folder!"}}) {
        SCOPED_TRACE(row.playerName);
        // Set before the world is built and the car bails out, since the name selects the driver
        // model to load.
        Gen::playerName = row.playerName;
        std::vector<Json> objects = {player()};
        for (int i = 0; i < 12; ++i) objects.push_back(police("Police " + std::to_string(i), 10.0f + 3 * i));
        HealthWorld h(objects, "Player", 1, row.scene);
        h.bailOut();
        EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Error, row.expectedError));
        EXPECT_FALSE(h.w.get("Player").child(0)->activeSelf()) << "the car's model is hidden anyway";
        EXPECT_FLOAT_EQ(h.car("Player")->health, 1);
        h.w.run(1.05);
        EXPECT_TRUE(Gen::allowGameOver);
        // gtest calls TearDown once, after the last row, so it is called by hand here to clean up
        // between rows as it would between separate tests.
        health_scene::HealthTest::TearDown();
    }
}

TEST_F(ZelkCarBailOutTest, APoliceCarReleasedAfterTheBailOutStartsAsADogOrCop) {
    HealthWorld h({player()}, "Player");
    // Only registered here, not placed in the scene, so the bail-out finds no police to turn and
    // the copy made later has to change by itself.
    h.w.rt().resources().addJson("Test/Police", health_scene::templateOf(police("Police Car", 30)));
    h.bailOut();
    const int effectsBefore = h.rootCopies("Police Spawn Effect(Clone)");
    engine::SceneObject& copy = h.w.rt().instantiate(*h.w.rt().resources().loadTemplate("Test/Police"));
    // The new actor's start-up runs in this frame; that is where it notices the driver is on foot
    // and takes a character.
    h.w.step(1);
    // Looked up by path because the copy's name is made at run time.
    ASSERT_NE(h.characterOf(copy.path()), nullptr);
    EXPECT_TRUE(copy.getComponent<ZelkCar>()->emenyCharacterFlag);
    EXPECT_EQ(h.rootCopies("Police Spawn Effect(Clone)"), effectsBefore + 1);
}

TEST_F(ZelkCarBailOutTest, PoliceReleasedAfterTheFinalDeathWalkFromTheStartAndCopsDoNotCrouch) {
    Gen::playerCarSpeed = 12;
    HealthWorld h({player()}, "Player");
    h.w.rt().resources().addJson("Test/Police", health_scene::templateOf(police("Police Car", 30)));
    // Setting the flags by hand skips both death sequences, so the speed and the state below can
    // come only from the new actor's own start-up.
    Gen::playerGamePlaySpawned = true;
    Gen::playerDieFlag = true;
    int cops = 0;
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject& copy = h.w.rt().instantiate(*h.w.rt().resources().loadTemplate("Test/Police"));
        h.w.step(1);
        EXPECT_FLOAT_EQ(copy.getComponent<ZelkCar>()->speed, 1);
        engine::SceneObject* character = h.characterOf(copy.path());
        ASSERT_NE(character, nullptr);
        if (character->name() == "Level 1 Police Cop(Clone)") {
            ++cops;
            // Police already present at the final death switch to "Crouched Walking"; a cop
            // released afterwards has missed that switch and stays in its running state.
            EXPECT_EQ(character->getComponent<engine::Animator>()->currentStateName(), "Run");
        }
    }
    EXPECT_GE(cops, 1);
}

TEST_F(ZelkCarBailOutTest, TaggedObjectsWithoutAVehicleActorAreSkippedWithAWarning) {
    // The roadblock carries the Enemy tag but no components, and it comes before a real police
    // car, so skipping it must not stop the loop.
    HealthWorld h({player(), Json{{"name", "Roadblock"}, {"tag", "Enemy"}}, police("Police", 20)}, "Player");
    h.bailOut();
    EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Warning, "Roadblock"));
    EXPECT_NE(h.characterOf("Police"), nullptr);
    EXPECT_EQ(h.errors(), 0);
}

TEST_F(ZelkCarBailOutTest, TheDriverDrivesOnAtTheCarsSpeedAndTurnRate) {
    HealthWorld h({player({{"speed", 8}, {"rotateSpeed", 90}})}, "Player");
    h.bailOut();
    const Vec3 before = h.w.get("Player").transform().position();
    h.w.run(1);
    // Speed 8 for 1 s covers 8 units. Most of that second is the grace, so being untouchable does
    // not stop the driver from moving.
    EXPECT_NEAR(glm::distance(h.w.get("Player").transform().position(), before), 8, 0.2f);
    h.car("Player")->Rotate(1);
    // One call turns by one frame's share of the rate: 90 degrees per second over 1/60 s is 1.5
    // degrees.
    EXPECT_NEAR(h.w.get("Player").transform().eulerAngles().y, 90.0f / 60.0f, 1e-3f);
}
