// Voices mixed into one stream: volume, pitch, looping, pausing and the end of a clip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/SoundMixer.hpp"

using frontend::SoundMixer;

namespace {

// Sample i is 0.01 * (i + 1), so no two are equal and none is zero: an output of 0.03 can only be
// the third sample at full volume.
frontend::Samples ramp(int n) {
    auto s = std::make_shared<std::vector<float>>();
    for (int i = 0; i < n; ++i) s->push_back(0.01f * static_cast<float>(i + 1));
    return s;
}

// Every call moves the voices on by `frames`, so successive calls read one continuous stream, and
// a result may be dropped just to advance it.
std::vector<float> mix(SoundMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames), 0.0f);
    m.mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(SoundMixer, AVoicePlaysItsSamplesAtItsVolumeThenEnds) {
    SoundMixer m;
    const int id = m.start(ramp(4), 0.5f, 1, false);
    // Six frames from four samples: the last is 0.04 * 0.5 = 0.02, and two frames lie past the
    // end.
    const auto out = mix(m, 6);
    EXPECT_FLOAT_EQ(out[0], 0.005f);
    EXPECT_FLOAT_EQ(out[3], 0.02f);
    EXPECT_FLOAT_EQ(out[4], 0) << "silence after the last sample";
    EXPECT_FALSE(m.playing(id));
    EXPECT_EQ(m.voices(), 0);
}

TEST(SoundMixer, PitchStepsFasterAndLoopsWrap) {
    SoundMixer m;
    const int fast = m.start(ramp(8), 1, 2, false);
    // At pitch 2 the four frames take samples 0, 2, 4 and 6, which uses up all eight.
    auto out = mix(m, 4);
    EXPECT_FLOAT_EQ(out[1], 0.03f) << "pitch 2 skips every other sample";
    EXPECT_FALSE(m.playing(fast)) << "and ends in half the time";

    const int loop = m.start(ramp(3), 1, 1, true);
    // Three samples repeat as 0.01, 0.02, 0.03, so frames 3 and 6 are both the first sample again.
    out = mix(m, 7);
    EXPECT_FLOAT_EQ(out[3], 0.01f);
    EXPECT_FLOAT_EQ(out[6], 0.01f);
    EXPECT_TRUE(m.playing(loop));
    m.stop(loop);
    EXPECT_FALSE(m.playing(loop));
}

TEST(SoundMixer, PausedVoicesHoldTheirPlaceAndTheSumIsClamped) {
    SoundMixer m;
    const int a = m.start(ramp(4), 1, 1, false);
    mix(m, 2);
    m.setPaused(a, true);
    EXPECT_FLOAT_EQ(mix(m, 2)[0], 0);
    m.setPaused(a, false);
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.03f) << "it goes on where it stopped";

    auto loud = std::make_shared<std::vector<float>>(4, 0.8f);
    m.start(loud, 1, 1, false);
    m.start(loud, 1, 1, false);
    // The first voice still has its last sample, so the sum is 0.04 + 0.8 + 0.8 = 1.64 before it
    // is limited to 1.
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 1.0f);
    EXPECT_EQ(m.start(std::make_shared<std::vector<float>>(), 1, 1, false) > 0, true)
        << "an empty clip still gets an id";
}
