/*
 * Finds an object's audio source and plays, mutes or re-clips it. The money counter is built from
 * these pieces: spawnCounter copies the effect and may mute it, and ringCounter later plays the
 * closing clip through playClipOnce. Nothing here lifts the mute again.
 */
#include "game/util/AudioParts.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"

namespace Quorvath::audio_parts {

bool playOneShot(engine::SceneObject& o, const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = o.getComponent<engine::AudioSource>();
    if (!source) return false;
    // The pitch belongs to the source, so it stays at 1 for later sounds too.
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
    // Both are checked before the source is touched, so a failure leaves its old clip and loop
    // setting.
    if (!clip || !source) return false;
    source->loop = false;
    swapClipAndPlay(*source, std::move(clip));
    return true;
}

void swapClipAndPlay(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
    source.clip = std::move(clip);
    source.play();
}

engine::Ref<engine::SceneObject> spawnCounter(engine::Runtime& rt, const std::string& path, bool muted) {
    engine::SceneObject* effect = rt.resources().loadTemplate(path);
    if (!effect) {
        engine::log().error("\"{}\" is missing: the coins are counted without the effect", path);
        // ringCounter does nothing with an empty Ref, so the result can be passed on unchecked.
        return {};
    }
    engine::SceneObject& counter = rt.instantiate(*effect);
    if (muted) setMuted(counter, true);
    return &counter;
}

void ringCounter(engine::Runtime& rt, const engine::Ref<engine::SceneObject>& counter, const std::string& clipPath) {
    // An empty counter ends the test before any loading, and no second error line follows the one
    // from spawnCounter.
    if (counter && !playClipOnce(rt, *counter, clipPath))
        engine::log().error("\"{}\" could not play on the money counter", clipPath);
}

}  // namespace Quorvath::audio_parts
