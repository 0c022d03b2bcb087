#pragma once
// What the audio sources did, in order: tests and the scenario runner read it, since no
// sound is heard in headless runs, and the window's sound output starts one-shots from it.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/RuntimeService.hpp"

namespace engine {

class SceneObject;

enum class AudioEventKind { Play, OneShot, Stop, Pause, UnPause };

const char* audioEventKindName(AudioEventKind kind);

// The texts are the record's own (see AudioEvents::intern) and live as long as it does.
struct AudioEvent {
    double time = 0;  // unscaled seconds since start
    long frame = 0;
    std::string_view objectPath;  // the source's object
    std::string_view clipName;    // empty when the source had no clip
    AudioEventKind kind = AudioEventKind::Play;
    float volume = 0;  // what is heard: after mute, listener volume and one-shot scale
    float pitch = 1;
    std::string_view clipFile;  // the clip's sound file, empty when it names none
};

// Keeps the latest events: at least kKept of them, so a long session does not grow it
// without end. Events are numbered from 0 in the order recorded; readers keep the number
// of the next event they want and ask for what came since.
class AudioEvents : public RuntimeService {
public:
    static constexpr std::size_t kKept = 16384;

    void record(const AudioEvent& e);
    // The events still kept, oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    // The kept events numbered `next` and on; all kept ones when `next` lies past the end
    // (the record was cleared since) or before the oldest kept.
    std::span<const AudioEvent> since(std::size_t next) const;
    // How many events were recorded since the start or the last clear: the number the
    // next one gets.
    std::size_t recorded() const { return dropped_ + events_.size(); }

    int count(AudioEventKind kind) const;
    // Events of `kind` whose clip has this name.
    int count(AudioEventKind kind, std::string_view clipName) const;
    // The latest event, or nullptr.
    const AudioEvent* last() const { return events_.empty() ? nullptr : &events_.back(); }
    void clear();

    // The record's copy of `text`, made once per distinct text: an event stores views of
    // these, so recording a sound heard before allocates nothing.
    std::string_view intern(std::string_view text);
    std::string_view internPath(const SceneObject& object);

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<AudioEvent> events_;
    std::size_t dropped_ = 0;  // events recorded before events_[0]
    std::unordered_set<std::string, TextHash, std::equal_to<>> texts_;
    std::string pathScratch_;
};

}  // namespace engine
