#include "engine/audio/AudioEvents.hpp"

#include <algorithm>

namespace engine {

const char* audioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "play";
        case AudioEventKind::OneShot: return "oneshot";
        case AudioEventKind::Stop: return "stop";
        case AudioEventKind::Pause: return "pause";
        case AudioEventKind::UnPause: return "unpause";
    }
    return "?";
}

int AudioEvents::count(AudioEventKind kind) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](auto& e) { return e.kind == kind; }));
}

int AudioEvents::count(AudioEventKind kind, const std::string& clipName) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [&](auto& e) { return e.kind == kind && e.clipName == clipName; }));
}

}  // namespace engine
