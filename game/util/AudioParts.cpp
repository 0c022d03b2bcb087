#include "game/util/AudioParts.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"

namespace Quorvath::audio_parts {

bool playOneShot(engine::SceneObject& o, const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = o.getComponent<engine::AudioSource>();
    if (!source) return false;
    source->pitch = 1;
    source->playOneShot(clip);
    return true;
}

void setMuted(engine::SceneObject& o, bool muted) {
    if (auto* source = o.getComponent<engine::AudioSource>()) source->mute = muted;
}

bool playClipOnce(engine::Runtime& rt, engine::SceneObject& o, const std::string& path) {
    auto clip = rt.resources().load<engine::AudioClip>(path);
    auto* source = o.getComponent<engine::AudioSource>();
    if (!clip || !source) return false;
    source->loop = false;
    swapClipAndPlay(*source, std::move(clip));
    return true;
}

void swapClipAndPlay(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
    source.clip = std::move(clip);
    source.play();
}

}  // namespace Quorvath::audio_parts
