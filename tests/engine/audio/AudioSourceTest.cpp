// Audio sources: playback state on unscaled time times pitch, volumes, pauses and the event record.
#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Follows audio sources through play, pause, stop and one-shots without any sound output, using
// their state, the event record and the log. The record and the listener are services of the
// world's runtime: sources write events to the first and take overall volume and pause from the
// second. Playback advances only as the world runs frames, so tests start a source, run some
// seconds and then look. The siren clip lasts 0.5 s, and most of the timings are chosen around
// that.
struct AudioSourceTest : ::testing::Test {
    TestWorld w;
    // Members are initialised in declaration order, so the world has to stay first: these
    // references are taken from its runtime.
    AudioEvents& events = *w.rt().service<AudioEvents>();
    AudioListener& listener = *w.rt().service<AudioListener>();
    SceneObject& o = w.rt().createObject("Speaker");
    AudioSource& source = o.addComponent<AudioSource>();
    std::shared_ptr<AudioClip> siren = AudioClip::make("Siren", 0.5f);
    void SetUp() override { w.step(); }
};
}  // namespace

TEST_F(AudioSourceTest, PlayRecordsAnEventAndEndsAfterTheClipsLength) {
    source.clip = siren;
    source.play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(events.events().size(), 1u);
    const AudioEvent& e = events.events()[0];
    EXPECT_EQ(e.kind, AudioEventKind::Play);
    EXPECT_EQ(e.objectPath, "Speaker");
    EXPECT_EQ(e.clipName, "Siren");
    EXPECT_EQ(e.volume, 1.0f);
    w.run(0.25);
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);
    // 0.55 s in all passes the clip's 0.5 s, and it ends by itself.
    w.run(0.3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(events.count(AudioEventKind::Stop), 0) << "running out is not a stop";
}

TEST_F(AudioSourceTest, PitchScalesThePlaybackAndTheTimeScaleAloneDoesNot) {
    struct Case {
        float pitch;
        float timeScale;
        double seconds;
        bool stillPlaying;
    };
    // The clip lasts 0.5 s divided by the pitch: 0.25 s at pitch 2, and 1 s at pitch 0.5, which is
    // why 0.9 s still plays and 1.1 s does not. At pitch 0 it never reaches its end. The last case
    // ends on time with the game's time scale at 0.
    const Case cases[] = {
        {2, 1, 0.3, false},    {1, 1, 0.3, true}, {0.5f, 1, 0.9, true},
        {0.5f, 1, 1.1, false}, {0, 1, 5, true},   {1, 0, 0.6, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", time scale " + std::to_string(c.timeScale));
        w.rt().setTimeScale(c.timeScale);
        source.clip = siren;
        source.pitch = c.pitch;
        source.play();
        w.run(c.seconds);
        EXPECT_EQ(source.isPlaying(), c.stillPlaying);
        // Ends a clip that is still going, such as the one at pitch 0, before the next case plays.
        source.stop();
    }
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    source.clip = siren;
    source.loop = true;
    source.play();
    w.run(1.25);
    EXPECT_TRUE(source.isPlaying());
    // 1.25 s is two full passes of 0.5 s with 0.25 s left over.
    EXPECT_NEAR(source.time(), 0.25f, 0.02f);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(events.last()->kind, AudioEventKind::Stop);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaybackUntilUnPaused) {
    source.clip = siren;
    source.play();
    w.run(0.1);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // The position is kept while paused; 0.1 s before the pause and 0.5 s after it together pass
    // the end.
    const float at = source.time();
    w.run(1);
    EXPECT_EQ(source.time(), at);
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    w.run(0.5);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(events.count(AudioEventKind::Pause), 1);
    EXPECT_EQ(events.count(AudioEventKind::UnPause), 1);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceThatDoesNotIgnoreIt) {
    auto& music = w.rt().createObject("Music").addComponent<AudioSource>();
    music.ignoreListenerPause = true;
    source.clip = siren;
    music.clip = siren;
    w.step();
    source.play();
    music.play();
    listener.setPaused(true);
    // Twice the clip's length: the music ignores the pause and runs out, while the other source
    // stays at 0 and still counts as playing. A source's own pause(), by contrast, makes
    // isPlaying() false.
    w.run(1);
    EXPECT_TRUE(source.isPlaying()) << "held, not ended";
    EXPECT_EQ(source.time(), 0);
    EXPECT_FALSE(music.isPlaying());
    listener.setPaused(false);
    // Playback had not moved during the pause, so the whole 0.5 s runs only now.
    w.run(0.6);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, HeardVolumeFollowsMuteAndTheListenerUnlessIgnored) {
    struct Case {
        float volume;
        bool mute;
        float listenerVolume;
        bool ignoreListener;
        float heard;
    };
    // The heard volume is the source's times the listener's, as in 0.5 * 0.5 = 0.25. Ignoring the
    // listener leaves 0.25 audible at listener volume 0, mute silences a source even then, and a
    // volume of 2 is heard as 1.
    const Case cases[] = {
        {1, false, 1, false, 1}, {0.5f, false, 0.5f, false, 0.25f}, {0.25f, false, 0, true, 0.25f},
        {1, true, 1, true, 0},   {2, false, 1, false, 1},           {0.25f, false, 0, false, 0},
    };
    for (auto& c : cases) {
        source.volume = c.volume;
        source.mute = c.mute;
        source.ignoreListenerVolume = c.ignoreListener;
        listener.setVolume(c.listenerVolume);
        EXPECT_FLOAT_EQ(source.effectiveVolume(), c.heard)
            << c.volume << " " << c.mute << " " << c.listenerVolume << " " << c.ignoreListener;
    }
}

TEST_F(AudioSourceTest, OneShotPlaysBesideTheClipAtAScaledVolumeAndLeavesTheClip) {
    source.clip = siren;
    source.volume = 0.5f;
    source.pitch = 0.45f;
    source.playOneShot(AudioClip::make("Bark", 0.2f), 0.5f);
    EXPECT_EQ(source.clip, siren);
    // isPlaying() speaks for the source's own clip only; one-shots are counted separately.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 1);
    ASSERT_NE(events.last(), nullptr);
    EXPECT_EQ(events.last()->kind, AudioEventKind::OneShot);
    EXPECT_EQ(events.last()->clipName, "Bark");
    // The source's volume times the scale given to the call: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(events.last()->volume, 0.25f);
    EXPECT_FLOAT_EQ(events.last()->pitch, 0.45f);
    // The source's pitch stretches the one-shot too: 0.2 / 0.45 is about 0.44 s, so it is over by
    // 0.5 s.
    w.run(0.5);
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    EXPECT_EQ(events.count(AudioEventKind::OneShot, "Bark"), 1);
}

TEST_F(AudioSourceTest, MissingClipLogsAnErrorAndPlaysNothing) {
    source.play();
    source.playOneShot(nullptr);
    // One error comes from play() with no clip set and one from the null one-shot; neither leaves
    // an event.
    EXPECT_EQ(w.log().count(LogLevel::Error), 2);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Speaker"));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(events.events().empty());
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndRefusesNaN) {
    listener.setVolume(0.5f);
    // A refused value leaves the earlier 0.5 in place, whereas 3 is brought down to 1.
    listener.setVolume(std::nanf(""));
    EXPECT_EQ(listener.volume(), 0.5f);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "NaN"));
    listener.setVolume(3);
    EXPECT_EQ(listener.volume(), 1);
}

TEST(AudioSourceData, SceneDataSetsTheFieldsAndPlayOnAwakePlaysOnLoad) {
    TestWorld w;
    w.rt().resources().addJson("Sounds/Theme", Json{{"kind", "audio"}, {"length", 30}});
    // Music leaves playOnAwake out and plays on load, so the default is on; Counter turns it off
    // and must leave no event.
    w.loadJson(R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Sounds/Theme", "volume": 0.25,
            "loop": true, "ignoreListenerVolume": true}]},
        {"name": "Counter", "components": [{"type": "AudioSource", "clip": "Sounds/Theme", "playOnAwake": false}]}
    ]})");
    auto* music = w.get("Music").getComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->ignoreListenerVolume);
    EXPECT_FLOAT_EQ(music->effectiveVolume(), 0.25f);
    EXPECT_FALSE(w.get("Counter").getComponent<AudioSource>()->isPlaying());
    auto& events = *w.rt().service<AudioEvents>();
    ASSERT_EQ(events.events().size(), 1u);
    EXPECT_EQ(events.events()[0].objectPath, "Music");
    w.get("Music").setActive(false);
    EXPECT_FALSE(music->isPlaying()) << "a source switched off stops";
}
