/*
 * Keeps a numbered log of sound events in a bounded list. record() drops old events in blocks and
 * counts them in dropped_, which since() subtracts to turn an event number into an index. Callers
 * intern their texts first, because events hold only views.
 */
#include "engine/audio/AudioEvents.hpp"

#include <algorithm>

#include "engine/object/SceneObject.hpp"

namespace engine {

const char* audioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "play";
        case AudioEventKind::OneShot:
            return "oneshot";
        case AudioEventKind::Stop:
            return "stop";
        case AudioEventKind::Pause:
            return "pause";
        case AudioEventKind::UnPause:
            return "unpause";
    }
    return "?";
}

void AudioEvents::record(const AudioEvent& e) {
    // Dropping the older half at once keeps recording amortised constant, and the list's
    // storage, once grown to twice kKept, is reused from then on.
    if (events_.size() == 2 * kKept) {
        events_.erase(events_.begin(), events_.begin() + kKept);
        dropped_ += kKept;
    }
    events_.push_back(e);
}

std::span<const AudioEvent> AudioEvents::since(std::size_t next) const {
    std::span<const AudioEvent> all(events_);
    if (next > recorded() || next < dropped_) return all;
    // With 16384 dropped, event 20000 sits at index 3616. Asking for recorded() itself gives an
    // empty span. The span is good only until the next record() or clear().
    return all.subspan(next - dropped_);
}

int AudioEvents::count(AudioEventKind kind) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](auto& e) { return e.kind == kind; }));
}

int AudioEvents::count(AudioEventKind kind, std::string_view clipName) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [&](auto& e) { return e.kind == kind && e.clipName == clipName; }));
}

void AudioEvents::clear() {
    events_.clear();
    dropped_ = 0;
}

// Set nodes stay put when the table grows, so earlier views remain valid; clear() leaves texts_
// alone for the same reason.
std::string_view AudioEvents::intern(std::string_view text) {
    if (text.empty()) return {};
    auto found = texts_.find(text);
    if (found == texts_.end()) found = texts_.emplace(text).first;
    return *found;
}

std::string_view AudioEvents::internPath(const SceneObject& object) {
    pathScratch_.clear();
    object.appendPath(pathScratch_);
    return intern(pathScratch_);
}

}  // namespace engine
