// Effects: the wreck and debris bursts with their impulse ranges and lifetimes, the blinking
// child, and the shuffled voice lines.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "StreetScene.hpp"
#include "engine/audio/AudioEvents.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Json.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/street/CarDamageEffectSpawner.hpp"
#include "game/street/CharacterSoundManager.hpp"

namespace street_scene {
namespace {

using Quorvath::CarDamageEffectSpawner;
using Quorvath::CharacterSoundManager;

// Gravity would change the vertical speed before a test reads it. Without it the velocity is that
// of the impulse alone.
Json weightless() { return component("Rigidbody", {{"useGravity", false}}); }

class EffectsTest : public StreetTest {};

TEST_F(EffectsTest, AWreckIsThrownUpAndSidewaysWithinTheForceAndGoesWithItsSpawnerAfterFiveSeconds) {
    // The throw is random, so its limits are tried with twenty seeds, each in a world of its own
    // rather than the fixture's.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        testing_support::TestWorld world(seed, 0.02f);
        world.rt().resources().addJson(
            "FxTest/Wreck",
            Json{{"kind", "template"}, {"object", {{"name", "Wreck"}, {"components", Json::array({weightless()})}}}});
        world.loadJson(scene({object(
            "Spawner",
            Json::array({component("CarDamageEffectSpawner",
                                   {{"damagedCarPrefab", {{"template", "FxTest/Wreck"}}}, {"spawnForce", 10}})}))}));
        world.step();
        engine::SceneObject* wreck = world.rt().findByName("Wreck(Clone)");
        ASSERT_NE(wreck, nullptr);
        // The upward part lies between half and one and a half times spawnForce, and each sideways
        // part within the full force either way. A force of 10 gives 5 to 15 up and -10 to 10
        // along x and z.
        const engine::Vec3 v = wreck->getComponent<engine::Rigidbody>()->velocity();
        EXPECT_GE(v.y, 5 - 1e-3) << "seed " << seed;
        EXPECT_LE(v.y, 15 + 1e-3) << "seed " << seed;
        EXPECT_LE(std::abs(v.x), 10 + 1e-3) << "seed " << seed;
        EXPECT_LE(std::abs(v.z), 10 + 1e-3) << "seed " << seed;
        // The lifetime does not depend on the seed, so one world is enough for the long run.
        if (seed > 1) continue;
        world.run(4.9);
        EXPECT_NE(world.rt().findByName("Wreck(Clone)"), nullptr);
        world.run(0.2);
        EXPECT_EQ(world.rt().findByName("Wreck(Clone)"), nullptr);
        EXPECT_EQ(world.find("Spawner"), nullptr) << "the spawner does not stay behind";
    }
}

TEST_F(EffectsTest, AWreckWithoutBodyGetsOneAndAMissingTemplateLogsTheError) {
    // One spawner has a template without a body, the other has no template at all. The single
    // error counted at the end belongs to the second, as adding the missing body is not an error.
    addTemplate("FxTest/Bare Wreck", Json{{"name", "Bare Wreck"}});
    load({object("Spawner", Json::array({component("CarDamageEffectSpawner",
                                                   {{"damagedCarPrefab", {{"template", "FxTest/Bare Wreck"}}}})})),
          object("Empty", Json::array({component("CarDamageEffectSpawner")}))});
    w.step();
    engine::SceneObject* wreck = w.rt().findByName("Bare Wreck(Clone)");
    ASSERT_NE(wreck, nullptr);
    EXPECT_NE(wreck->getComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, CarDamageEffectSpawner::kMissingPrefabError));
    EXPECT_EQ(errors(), 1);
}

TEST_F(EffectsTest, DebrisBurstsItsPartsSkipsAPartWithoutBodyAndVanishesAfterFiveSeconds) {
    // Bare stands between the two parts with bodies, so the speed of B shows that the burst goes
    // on after the part it skips.
    Json parts = Json::array(
        {object("A", Json::array({weightless()})), object("Bare"), object("B", Json::array({weightless()}))});
    load({object("Debris",
                 Json::array({component("FallOnEffectSpawner",
                                        {{"myParts", {"Debris/A", "Debris/Bare", "Debris/B"}}, {"forceStrength", 5}})}),
                 Json::array({0, 0, 0}), "Untagged", parts)});
    w.step(2);
    for (const char* part : {"Debris/A", "Debris/B"}) {
        // The same share of the force as for the wreck: a strength of 5 gives 2.5 to 7.5 upward.
        const engine::Vec3 v = comp<engine::Rigidbody>(part).velocity();
        EXPECT_GE(v.y, 2.5f - 1e-3) << part;
        EXPECT_LE(v.y, 7.5f + 1e-3) << part;
    }
    EXPECT_EQ(errors(), 1) << "the part without a body is named, not dereferenced";
    // The two frames stepped above count toward the five seconds. They keep 4.8 s short of the end
    // and carry the further 0.2 s just past it.
    w.run(4.8);
    EXPECT_TRUE(exists("Debris"));
    w.run(0.2);
    EXPECT_FALSE(exists("Debris"));
}

TEST_F(EffectsTest, AChildBlinksOffAndOnEveryInterval) {
    load({object(
        "Blinker",
        Json::array({component("ChildActivateAnimator", {{"myChild", "Blinker/Light"}, {"activationInterval", 0.5}})}),
        Json::array({0, 0, 0}), "Untagged", Json::array({Json{{"name", "Light"}}}))});
    std::vector<bool> seen;
    for (int i = 0; i < 5; ++i) {
        w.run(0.5);
        seen.push_back(w.get("Blinker/Light").activeSelf());
    }
    // The first change comes one interval after start (the first frame started it).
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true}));
    // The changes fall one frame after each half second, so the fifth is due one frame past 2.5 s
    // and a single step brings it.
    w.step();
    EXPECT_FALSE(w.get("Blinker/Light").activeSelf());
}

class VoiceTest : public StreetTest {
protected:
    void SetUp() override {
        StreetTest::SetUp();
        for (const char* clip : {"A", "B", "C", "D"})
            w.rt().resources().addJson(std::string("VoiceTest/") + clip, Json{{"kind", "audio"}, {"length", 1}});
    }
    // Pauses are 5 to 10 s unless fields replaces them, since its keys are written over the
    // defaults. The source does not play by itself, so the one-shots come from the manager.
    void loadVoices(Json clips, Json fields = Json::object()) {
        Json f = {{"mySounds", clips}, {"minDelay", 5}, {"maxDelay", 10}};
        for (auto it = fields.begin(); it != fields.end(); ++it) f[it.key()] = it.value();
        load({object("Speaker", Json::array({component("AudioSource", {{"playOnAwake", false}}),
                                             component("CharacterSoundManager", f)}))});
    }
    // Clip names in the order in which they were played, with other kinds of audio events left
    // out.
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (auto& e : w.rt().service<engine::AudioEvents>()->events())
            if (e.kind == engine::AudioEventKind::OneShot) out.emplace_back(e.clipName);
        return out;
    }
};

TEST_F(VoiceTest, EveryLinePlaysOncePerPassBeforeAnyRepeats) {
    loadVoices({"VoiceTest/A", "VoiceTest/B", "VoiceTest/C", "VoiceTest/D"});
    w.step();
    EXPECT_EQ(played().size(), 1u) << "the first at once";
    // Even if every pause took the full 10 s, eight of them end at 80 s, so at least nine lines
    // have played by now. The loop below looks at the first eight, as two passes of four.
    w.run(85);
    const std::vector<std::string> lines = played();
    ASSERT_GE(lines.size(), 9u);
    for (size_t pass = 0; pass + 4 <= 8; pass += 4) {
        std::set<std::string> distinct(lines.begin() + pass, lines.begin() + pass + 4);
        EXPECT_EQ(distinct.size(), 4u) << "pass starting at " << pass;
    }
}

TEST_F(VoiceTest, AFixedPauseAndASingleLineRepeatEveryPause) {
    // Equal limits take the chance out of the pause. It is counted from the start of one line to
    // the start of the next, so lines come at 0, 2, 4 and 6 s.
    loadVoices({"VoiceTest/A"}, {{"minDelay", 2}, {"maxDelay", 2}});
    w.step();
    w.run(6.1);
    EXPECT_EQ(played(), (std::vector<std::string>{"A", "A", "A", "A"}));
}

TEST_F(VoiceTest, SoundOffAtStartKeepsTheCharacterQuiet) {
    // Has to be stored before the scene is loaded, because the manager looks at the volume when it
    // starts.
    w.rt().store().setFloat(CharacterSoundManager::kSoundVolumeKey, 0);
    loadVoices({"VoiceTest/A"});
    // Three times the longest pause, so silence cannot be a matter of a long wait.
    w.run(30);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, CharacterSoundManager::kMutedLogLine));
}

TEST_F(VoiceTest, NoLinesPlaysNothing) {
    loadVoices(Json::array());
    w.run(30);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace street_scene
