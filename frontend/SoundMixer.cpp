/*
 * Sums voices that share their sample data into a caller's buffer. start() hands out an id,
 * through which the other methods reach the voice. An id whose voice has gone is ignored by the
 * setters and by stop(). Nothing here locks, so calls from different threads must be kept apart by
 * the owner.
 */
#include "frontend/SoundMixer.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {

// Null or empty samples still use up an id but add no voice, so playing() is false for it from the
// start.
int SoundMixer::start(Samples samples, float volume, float pitch, bool loop) {
    const int id = nextId_++;
    if (samples && !samples->empty()) voices_.push_back({id, std::move(samples), 0, volume, pitch, loop, false});
    return id;
}

// The pointer is good only until voices_ next grows or shrinks.
SoundMixer::Voice* SoundMixer::find(int id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void SoundMixer::stop(int id) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

bool SoundMixer::playing(int id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

int SoundMixer::pausedVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.paused; }));
}

void SoundMixer::setVolume(int id, float volume) {
    if (Voice* v = find(id)) v->volume = volume;
}

void SoundMixer::setPitch(int id, float pitch) {
    if (Voice* v = find(id)) v->pitch = pitch;
}

void SoundMixer::setPaused(int id, bool paused) {
    if (Voice* v = find(id)) v->paused = paused;
}

void SoundMixer::mix(float* out, int frames) {
    for (auto& v : voices_) {
        if (v.paused) continue;
        const auto& s = *v.samples;
        const double length = static_cast<double>(s.size());
        // The sign of the pitch is dropped, so playback runs forward. Pitch 2 takes every second
        // sample, 0.5 takes each one twice, and 0 stays on one sample without ending.
        const double step = std::abs(static_cast<double>(v.pitch));
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) break;
                // Wrapping keeps the overshoot: with 100 samples, position 101.5 becomes 1.5.
                v.position = std::fmod(v.position, length);
            }
            out[i] += s[static_cast<size_t>(v.position)] * v.volume;
            v.position += step;
        }
    }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(),
                       [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.samples->size()); }),
        voices_.end());
    // Clamping waits until all voices are summed, so a loud voice can still be offset by another.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace frontend
