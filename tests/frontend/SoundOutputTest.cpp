// The audio sources heard through SDL's audio (its silent "dummy" device here): a playing
// source and a one-shot are voices; the listener's pause holds them unless a source ignores
// it; a stopped source and a clip without a file make no voice.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "frontend/SoundOutput.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

TEST(SoundOutput, SourcesAndOneShotsAreHeardAndTheListenersPauseHoldsThem) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestWorld w;
    w.loadJson(R"({"objects": [
      {"name": "Car", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false}]},
      {"name": "Menu", "components": [{"type": "AudioSource", "ignoreListenerPause": true, "playOnAwake": false}]}
    ]})");
    auto out = frontend::SoundOutput::open(w.rt());
    if (!out) GTEST_SKIP() << "SDL has no audio driver here";
    auto hum = engine::AudioClip::make("Engine Hum", 1);
    hum->file = "sounds/Engine Hum.wav";
    auto coin = engine::AudioClip::make("Coin", 0.2f);
    coin->file = "sounds/Coin.wav";
    auto quiet = engine::AudioClip::make("Quiet", 1);
    auto* car = w.get("Car").getComponent<engine::AudioSource>();
    auto* menu = w.get("Menu").getComponent<engine::AudioSource>();

    car->clip = hum;
    car->play();
    menu->playOneShot(coin);
    menu->playOneShot(quiet);
    w.step();
    out->update();
    EXPECT_EQ(out->voices(), 2) << "the hum and the coin; the clip without a file is silent";
    EXPECT_EQ(out->heldVoices(), 0);

    w.rt().service<engine::AudioListener>()->setPaused(true);
    car->playOneShot(coin);
    w.step();
    out->update();
    EXPECT_EQ(out->voices(), 3);
    EXPECT_EQ(out->heldVoices(), 2) << "the hum and the car's coin wait; the menu's coin ignores the pause";

    w.rt().service<engine::AudioListener>()->setPaused(false);
    car->stop();
    w.step();
    out->update();
    EXPECT_EQ(out->heldVoices(), 0);
    EXPECT_LE(out->voices(), 2) << "the stopped hum is gone; only coins may still ring";
}
