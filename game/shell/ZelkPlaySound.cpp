/*
 * Picks an audio source, gives it a random pitch and plays a clip on it once. The start and button
 * triggers both go through PlayCurrentSound, which hands the configured clip to PlaySound; other
 * code may pass PlaySound a clip of its own.
 */
#include "game/shell/ZelkPlaySound.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkPlaySound);

void ZelkPlaySound::reflect(engine::TypeBuilder<ZelkPlaySound>& t) {
    t.field("sound", &ZelkPlaySound::sound)
        .field("soundSourceTag", &ZelkPlaySound::soundSourceTag)
        .field("playOnStart", &ZelkPlaySound::playOnStart)
        .field("playOnClick", &ZelkPlaySound::playOnClick)
        .field("pitchRange", &ZelkPlaySound::pitchRange);
    t.method("PlayCurrentSound", &ZelkPlaySound::PlayCurrentSound);
}

void ZelkPlaySound::start() {
    if (playOnStart) PlayCurrentSound();
    if (!playOnClick) return;
    if (auto* button = object().getComponent<engine::Button>()) {
        engine::Ref<ZelkPlaySound> self = this;
        // The button may outlive this component, so the callback holds a reference and checks it
        // on each press.
        button->onClick([self] {
            if (self) self->PlayCurrentSound();
        });
    }
}

void ZelkPlaySound::PlayCurrentSound() { PlaySound(sound); }

void ZelkPlaySound::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = nullptr;
    // A set tag is binding: if it yields no source, nothing plays, even when this object has a
    // source of its own. A null clip takes the other branch and ends there without a warning.
    if (!soundSourceTag.empty() && clip) {
        engine::SceneObject* tagged = runtime().findWithTag(soundSourceTag);
        source = tagged ? tagged->getComponent<engine::AudioSource>() : nullptr;
        if (!source) {
            engine::log().warning("\"{}\": no object tagged \"{}\" with an audio source", object().path(),
                                  soundSourceTag);
            return;
        }
    } else {
        source = object().getComponent<engine::AudioSource>();
        if (!source || !clip) return;
    }
    // Sorting the two ends lets a pair entered the wrong way round work as well.
    const float lo = std::min(pitchRange.x, pitchRange.y);
    const float hi = std::max(pitchRange.x, pitchRange.y);
    // A draw of 1.0 at time scale 0.5 gives pitch 0.5.
    source->pitch = runtime().random().range(lo, hi) * runtime().time().timeScale;
    source->playOneShot(clip);
}

}  // namespace Quorvath
