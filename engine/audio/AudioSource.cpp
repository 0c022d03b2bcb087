/*
 * Simulates playback by counting time, with no sound output of its own. The control methods change
 * the playing and paused flags, the position and the one-shot list, then report through record()
 * to the AudioEvents service. frame() advances the main clip and the one-shots by the same
 * pitch-scaled step, unless the listener's pause holds them.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("mute", &AudioSource::mute);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
    t.field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    t.method("Play", &AudioSource::play);
    t.method("Stop", &AudioSource::stop);
    t.method("Pause", &AudioSource::pause);
    t.method("UnPause", &AudioSource::unPause);
}

namespace {
// The sign is dropped and the speed capped at 3: -2 runs at 2, 5 runs at 3. A NaN or infinite
// pitch holds the sound.
float speedOf(float pitch) { return std::isfinite(pitch) ? std::min(std::fabs(pitch), 3.0f) : 0.0f; }
}  // namespace

void AudioSource::play() {
    if (!clip) {
        log().error("AudioSource on \"{}\": play without a clip", object().path());
        return;
    }
    playing_ = true;
    paused_ = false;
    // Only the main clip restarts; one-shots already sounding go on.
    time_ = 0;
    record(AudioEventKind::Play, clip.get(), effectiveVolume());
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        log().error("AudioSource on \"{}\": one-shot without a clip", object().path());
        return;
    }
    // A negative scale is silent and a non-finite one counts as 1. There is no upper limit, so the
    // recorded volume can exceed 1.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
    oneShots_.push_back({oneShot, oneShot->length});
    record(AudioEventKind::OneShot, oneShot.get(), effectiveVolume() * scale);
}

void AudioSource::stop() {
    // Read before the state is cleared, so that stopping or disabling a silent source records
    // nothing. A paused clip still counts as sounding.
    const bool wasSounding = playing_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    if (wasSounding) record(AudioEventKind::Stop, clip.get(), 0);
}

void AudioSource::pause() {
    // Pausing affects the main clip alone; frame() keeps counting the one-shots down.
    if (!playing_ || paused_) return;
    paused_ = true;
    record(AudioEventKind::Pause, clip.get(), 0);
}

void AudioSource::unPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    record(AudioEventKind::UnPause, clip.get(), effectiveVolume());
}

void AudioSource::setTime(float seconds) {
    // Without a clip the range is 0 to 0, so the position becomes 0.
    const float length = clip ? clip->length : 0;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0;
    float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (!ignoreListenerVolume)
        if (auto* l = runtime().service<AudioListener>()) v *= l->volume();
    return v;
}

void AudioSource::onEnabled() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisabled() { stop(); }

bool AudioSource::heldByListener() const {
    if (ignoreListenerPause) return false;
    auto* l = runtime().service<AudioListener>();
    return l && l->paused();
}

void AudioSource::frame() {
    if (heldByListener()) return;
    const float step = runtime().time().unscaledDeltaTime * speedOf(pitch);
    if (playing_ && !paused_ && clip) {
        time_ += step;
        if (time_ >= clip->length) {
            // A 2-second loop at 1.9 s with a step of 0.3 goes on from 0.2, keeping the overshoot.
            // The length test keeps fmod from dividing by zero.
            if (loop && clip->length > 0) {
                time_ = std::fmod(time_, clip->length);
            } else {
                // Ran out by itself: no stop event, as nobody stopped it.
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (auto& v : oneShots_) v.left -= step;
    // A one-shot of length 0 leaves here even when the step is 0.
    std::erase_if(oneShots_, [](const Voice& v) { return v.left <= 0; });
}

void AudioSource::record(AudioEventKind kind, const AudioClip* c, float heardVolume) {
    auto* events = runtime().service<AudioEvents>();
    if (!events) return;
    const Time& t = runtime().time();
    // The path, clip name and file are interned because the event may outlive this source and its
    // clip. The pitch is stored as set, without the limit of speedOf().
    events->record(AudioEvent{t.unscaledTime, t.frameCount, events->internPath(object()),
                              c ? events->intern(c->name) : std::string_view(), kind, heardVolume, pitch,
                              c ? events->intern(c->file) : std::string_view()});
}

}  // namespace engine
