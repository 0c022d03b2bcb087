/*
 * Loads small JSON scenes and checks how the audio toggle, the lasting music object and the sound
 * player act on the engine's audio source, listener, store and labels. Creation already reads the
 * store, so a test that needs a stored level writes it before loading its scene. A toggle then
 * changes the shared static level, the store, the label and the source or listener together. The
 * sound player is judged by the recorded audio events, which name both the clip and the object
 * that played it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio/AudioEvents.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/ZelkAudioControl.hpp"
#include "game/shell/ZelkPlaySound.hpp"
#include "support/TestWorld.hpp"

using Quorvath::ZelkAudioControl;
using Quorvath::ZelkPlaySound;
using testing_support::TestWorld;

namespace {

struct AudioControlTest : ::testing::Test {
    TestWorld w;

    // The levels are process-wide: every test starts from a fresh launch.
    void SetUp() override {
        ZelkAudioControl::currentMusicVolume = 1;
        ZelkAudioControl::currentSoundVolume = 1;
    }
    // The label decides which level the toggle shows: "MUSIC" or "SOUND" gets ":ON" or ":OFF"
    // added at creation. It is pasted into the JSON unescaped, so it must hold no quotes or
    // backslashes.
    void scene(const std::string& label) {
        w.loadJson(R"({"objects": [
            {"name": "Music", "tag": "Music", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"name": "Toggle", "components": [{"type": "Image"}, {"type": "ZelkAudioControl"}],
             "children": [{"name": "Text", "components": [{"type": "Text", "text": ")" +
                   label + R"("}]}]}]})");
    }
    // Each lookup is made afresh, so it follows a scene loaded later in the same test; toggle(),
    // label(), music() and alpha() need scene() to have run first.
    ZelkAudioControl& toggle() { return *w.get("Toggle").getComponent<ZelkAudioControl>(); }
    std::string label() { return w.get("Toggle/Text").getComponent<engine::Text>()->text; }
    engine::AudioSource& music() { return *w.get("Music").getComponent<engine::AudioSource>(); }
    float listener() { return w.rt().service<engine::AudioListener>()->volume(); }
    float alpha() { return w.get("Toggle").getComponent<engine::Image>()->color.a; }
};

}  // namespace

TEST_F(AudioControlTest, CreationReadsTheStoredLevelsIntoSourceListenerAndLabel) {
    struct Case {
        std::optional<float> musicStored, soundStored;
        std::string label, shown;
    };
    // An empty optional means the key is absent from the store, which must read as the full level
    // 1. In the third row the source gets 0.5 and the label still says ON. A label of neither
    // kind, "Volume", stays as written even with both levels stored as 0.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "MUSIC", "MUSIC:ON"}, {0.0f, std::nullopt, "MUSIC", "MUSIC:OFF"},
        {0.5f, std::nullopt, "MUSIC", "MUSIC:ON"},         {std::nullopt, 0.0f, "SOUND", "SOUND:OFF"},
        {std::nullopt, 1.0f, "SOUND", "SOUND:ON"},         {0.0f, 0.0f, "Volume", "Volume"},
    };
    for (const auto& c : cases) {
        // The framework runs SetUp once per test, not per row, so it is called by hand here;
        // together with the emptied store it keeps one row's levels out of the next.
        SetUp();
        w.rt().store().deleteAll();
        if (c.musicStored) w.rt().store().setFloat("MusicVolume", *c.musicStored);
        if (c.soundStored) w.rt().store().setFloat("SoundVolume", *c.soundStored);
        scene(c.label);
        SCOPED_TRACE(c.label + " -> " + c.shown);
        EXPECT_EQ(label(), c.shown);
        EXPECT_FLOAT_EQ(music().volume, c.musicStored.value_or(1));
        // Music is exempt from the listener's volume, so switching sound off at the listener does
        // not silence it.
        EXPECT_TRUE(music().ignoreListenerVolume);
        EXPECT_FLOAT_EQ(listener(), c.soundStored.value_or(1));
    }
}

TEST_F(AudioControlTest, ToggleMusicSwitchesOffAndOnAndPersists) {
    scene("MUSIC");
    toggle().ToggleMusic();
    EXPECT_EQ(label(), "MUSIC:OFF") << "with no stored settings the first toggle turns it off";
    EXPECT_FLOAT_EQ(music().volume, 0);
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    // The fallback of -1 is no level a toggle writes, so a key that was never stored fails the
    // check instead of passing for 0.
    EXPECT_FLOAT_EQ(w.rt().store().getFloat("MusicVolume", -1), 0);
    toggle().ToggleMusic();
    EXPECT_EQ(label(), "MUSIC:ON");
    EXPECT_FLOAT_EQ(music().volume, 1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_FLOAT_EQ(w.rt().store().getFloat("MusicVolume", -1), 1);
}

TEST_F(AudioControlTest, ToggleSoundDrivesTheListenerAndPersists) {
    scene("SOUND");
    toggle().ToggleSound();
    EXPECT_EQ(label(), "SOUND:OFF");
    EXPECT_FLOAT_EQ(listener(), 0);
    EXPECT_FLOAT_EQ(w.rt().store().getFloat("SoundVolume", -1), 0);
    EXPECT_FLOAT_EQ(ZelkAudioControl::currentSoundVolume, 0);
    toggle().ToggleSound();
    EXPECT_FLOAT_EQ(listener(), 1);
    EXPECT_EQ(label(), "SOUND:ON");
}

// The label and the toggle judge a level differently: the label asks whether it is above 0, the
// toggle whether it equals 1. So 0.5 reads ON, is not taken as on when toggled, goes up to 1 and
// reads ON again.
TEST_F(AudioControlTest, OnlyExactlyOneCountsAsOnForAToggle) {
    w.rt().store().setFloat("MusicVolume", 0.5f);
    scene("MUSIC");
    EXPECT_EQ(label(), "MUSIC:ON") << "the label shows on for every level above 0";
    toggle().ToggleMusic();
    EXPECT_FLOAT_EQ(music().volume, 1) << "0.5 toggles to 1";
    EXPECT_EQ(label(), "MUSIC:ON");
}

TEST_F(AudioControlTest, TheLevelsAreSharedByEveryToggleOfTheProcess) {
    scene("MUSIC");
    toggle().ToggleMusic();
    // With the store emptied, a toggle reading only stored settings would come up ON; OFF can only
    // come from the static level.
    w.rt().store().deleteAll();
    scene("MUSIC");
    EXPECT_EQ(label(), "MUSIC:OFF") << "the next scene's toggle starts from the shared level";
}

TEST(ZelkGlobalMusic, OneMusicObjectSurvivesLoadsAndANewcomerDestroysItself) {
    TestWorld w;
    const auto musicScene = [](const std::string& name) {
        return R"({"objects": [{"name": ")" + name + R"(", "tag": "Music", "components": [
            {"type": "AudioSource", "loop": true, "clip": "Sounds/Police Siren"}, {"type": "ZelkGlobalMusic"}]}]})";
    };
    w.loadJson(musicScene("Theme"), "Menu");
    w.step();
    ASSERT_NE(w.find("Theme"), nullptr);
    EXPECT_TRUE(w.rt().isPersistent(w.get("Theme")));
    // The second scene brings its own tagged music object while the first one, being persistent,
    // is still there; after one step only the first may remain.
    w.loadJson(musicScene("Theme Again"), "Race");
    w.step();
    EXPECT_EQ(w.find("Theme Again"), nullptr);
    ASSERT_NE(w.find("Theme"), nullptr);
    EXPECT_TRUE(w.get("Theme").getComponent<engine::AudioSource>()->isPlaying()) << "the old music plays on";
}

// Neither object is persistent from an earlier load here, so the order in the scene decides: the
// first listed stays.
TEST(ZelkGlobalMusic, TwoInOneSceneLeaveTheFirst) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "A", "tag": "Music", "components": [{"type": "ZelkGlobalMusic"}]},
        {"name": "B", "tag": "Music", "components": [{"type": "ZelkGlobalMusic"}]}]})");
    w.step();
    EXPECT_NE(w.find("A"), nullptr);
    EXPECT_EQ(w.find("B"), nullptr);
}

namespace {

struct PlaySoundTest : ::testing::Test {
    TestWorld w{7};

    // The extra fields follow directly after the "sound" value, so they must be empty or start
    // with a comma. Both objects carry an audio source, which lets the recorded object path tell
    // which one played.
    void scene(const std::string& fields) {
        w.loadJson(R"({"objects": [
            {"name": "Sound", "tag": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"name": "Player", "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "Button"},
                {"type": "ZelkPlaySound", "sound": "Sounds/Car Hit")" +
                   fields + "}]}]}");
    }
    engine::AudioEvents& events() { return *w.rt().service<engine::AudioEvents>(); }
};

}  // namespace

TEST_F(PlaySoundTest, PlaysOnceOnStartThroughTheTaggedSource) {
    scene("");
    w.step();
    // The event carries the clip's bare name, without the "Sounds/" folder given in the scene.
    ASSERT_EQ(events().count(engine::AudioEventKind::OneShot, "Car Hit"), 1);
    EXPECT_EQ(events().last()->objectPath, "Sound");
    // Ten further frames show that the start sound is not repeated per frame.
    w.step(10);
    EXPECT_EQ(events().count(engine::AudioEventKind::OneShot), 1);
}

TEST_F(PlaySoundTest, PlaysOnEveryPressWhenAskedAndWithItsOwnSourceWithoutATag) {
    scene(R"(, "playOnStart": false, "playOnClick": true, "soundSourceTag": "")");
    w.step();
    EXPECT_EQ(events().count(engine::AudioEventKind::OneShot), 0);
    auto* button = w.get("Player").getComponent<engine::Button>();
    // Two presses in the same frame, with no step between, still count as two sounds.
    button->click();
    button->click();
    EXPECT_EQ(events().count(engine::AudioEventKind::OneShot, "Car Hit"), 2);
    EXPECT_EQ(events().last()->objectPath, "Player");
}

TEST_F(PlaySoundTest, ThePitchIsRandomInsideItsRangeTimesTheTimeScale) {
    scene(R"(, "playOnStart": false)");
    w.step();
    auto& player = *w.get("Player").getComponent<ZelkPlaySound>();
    auto& source = *w.get("Sound").getComponent<engine::AudioSource>();
    struct Case {
        float timeScale, lo, hi;
    };
    // The base range 0.9 to 1.1 is multiplied by the time scale: 0.5 gives 0.45 to 0.55, and 0
    // gives exactly 0.
    for (const Case c : {Case{1, 0.9f, 1.1f}, Case{0.5f, 0.45f, 0.55f}, Case{0, 0, 0}}) {
        w.rt().setTimeScale(c.timeScale);
        // Both start outside every expected range, on the wrong side, so the first sample replaces
        // them.
        float seenLo = 10, seenHi = -1;
        for (int i = 0; i < 200; ++i) {
            player.PlayCurrentSound();
            seenLo = std::min(seenLo, source.pitch);
            seenHi = std::max(seenHi, source.pitch);
        }
        SCOPED_TRACE(c.timeScale);
        EXPECT_GE(seenLo, c.lo - 1e-6f);
        EXPECT_LE(seenHi, c.hi + 1e-6f);
        // At scale 1 the samples must spread over more than 0.1 of the 0.2 wide range, which a
        // fixed pitch would fail. At scale 0 the range has no width, so there is no spread to ask
        // for.
        if (c.timeScale > 0) {
            EXPECT_GT(seenHi - seenLo, (c.hi - c.lo) * 0.5f) << "the pitch varies";
        }
    }
}

TEST_F(PlaySoundTest, AMissingTaggedSourceIsAWarningNotACrash) {
    // No object has the tag the player looks for by default, so its start sound finds no source:
    // one warning, and no event recorded.
    w.loadJson(
        R"({"objects": [{"name": "Player", "components": [{"type": "ZelkPlaySound", "sound": "Sounds/Car Hit"}]}]})");
    w.step();
    EXPECT_EQ(w.log().count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(events().count(engine::AudioEventKind::OneShot), 0);
}
