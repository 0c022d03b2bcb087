#pragma once
// A sound player on an object. Headless, it keeps the playback state and records each
// play, one-shot, stop and pause in the AudioEvents service.
//
// Playback runs on unscaled time, as a sound card would, at `pitch` times normal speed: a
// non-looping clip ends after length / pitch seconds of real time, a pitch of 0 holds it, and
// the time scale alone never stops a sound (callers that want slow motion scale the pitch).
// The listener's pause holds every source that does not ignore it.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioEvents.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; its size counts, 0 holds the sound
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` whenever the source becomes enabled and active
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;

    static void reflect(TypeBuilder<AudioSource>& t);

    // Plays `clip` from its start (again, if it was playing). Without a clip: an error line.
    void play();
    // Plays `oneShot` once beside the main clip, at volume × volumeScale; it leaves `clip` alone.
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // Stops the main clip and every one-shot.
    void stop();
    void pause();
    void unPause();
    // The main clip is playing and not paused (a listener pause does not count).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
    // Position in the main clip, seconds.
    float time() const { return time_; }
    void setTime(float seconds);
    // What would be heard: 0 when muted, else volume times the listener's volume unless ignored.
    float effectiveVolume() const;

    void onEnabled() override;
    void onDisabled() override;
    void frame() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float left;  // seconds of the clip still to play
    };

    bool heldByListener() const;
    void record(AudioEventKind kind, const AudioClip* c, float heardVolume);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
