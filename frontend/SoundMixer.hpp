#pragma once
// Mixes playing voices into one mono stream of floats: each voice steps through its samples
// at its pitch, scaled by its volume; a looping voice wraps, another ends at its last sample.
#include <memory>
#include <vector>

namespace frontend {

using Samples = std::shared_ptr<const std::vector<float>>;

class SoundMixer {
public:
    // Returns the voice's id (never 0).
    int start(Samples samples, float volume, float pitch, bool loop);
    void stop(int id);
    // A voice that ended or was stopped is not playing.
    bool playing(int id) const;
    void setVolume(int id, float volume);
    void setPitch(int id, float pitch);
    void setPaused(int id, bool paused);
    int voices() const { return static_cast<int>(voices_.size()); }
    int pausedVoices() const;

    // Adds the voices into `out` (which the caller cleared) and drops those that ended.
    void mix(float* out, int frames);

private:
    struct Voice {
        int id;
        Samples samples;
        double position = 0;
        float volume = 1, pitch = 1;
        bool loop = false, paused = false;
    };
    Voice* find(int id);
    std::vector<Voice> voices_;
    int nextId_ = 1;
};

}  // namespace frontend
