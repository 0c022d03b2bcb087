#pragma once
// What the audio sources did, in order: tests and the scenario runner read it, since no
// sound is heard in headless runs.
#include <string>
#include <vector>

#include "engine/core/RuntimeService.hpp"

namespace engine {

enum class AudioEventKind { Play, OneShot, Stop, Pause, UnPause };

const char* audioEventKindName(AudioEventKind kind);

struct AudioEvent {
    double time = 0;          // unscaled seconds since start
    long frame = 0;
    std::string objectPath;   // the source's object
    std::string clipName;     // empty when the source had no clip
    AudioEventKind kind = AudioEventKind::Play;
    float volume = 0;         // what is heard: after mute, listener volume and one-shot scale
    float pitch = 1;
    std::string clipFile;     // the clip's sound file, empty when it names none
};

class AudioEvents : public RuntimeService {
public:
    void record(AudioEvent e) { events_.push_back(std::move(e)); }
    const std::vector<AudioEvent>& events() const { return events_; }
    int count(AudioEventKind kind) const;
    // Events of `kind` whose clip has this name.
    int count(AudioEventKind kind, const std::string& clipName) const;
    // The latest event, or nullptr.
    const AudioEvent* last() const { return events_.empty() ? nullptr : &events_.back(); }
    void clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
