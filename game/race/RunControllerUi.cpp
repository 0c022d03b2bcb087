/*
 * Stateless helpers that find a component on a scene object and act on it. A missing component
 * does not stop the caller: depending on the helper it is logged, returned as false or passed
 * over. spawnCounter and ringCounter belong together, since the reference returned by the first is
 * handed to the second.
 */
#include "game/race/RunControllerUi.hpp"

#include "engine/animation/Animation.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvath {

void RunControllerUi::setText(engine::SceneObject& o, const std::string& value) {
    if (auto* text = o.getComponent<engine::Text>()) text->text = value;
    else engine::log().error("\"{}\" has no text label", o.path());
}

void RunControllerUi::playAnimation(engine::SceneObject& o) {
    if (auto* animation = o.getComponent<engine::Animation>()) animation->play();
}

bool RunControllerUi::playOneShot(engine::SceneObject& o, const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = o.getComponent<engine::AudioSource>();
    if (!source) return false;
    // Clears any pitch set on the source earlier; it stays at 1 after the clip ends.
    source->pitch = 1;
    source->playOneShot(clip);
    return true;
}

void RunControllerUi::setMuted(engine::SceneObject& o, bool muted) {
    if (auto* source = o.getComponent<engine::AudioSource>()) source->mute = muted;
}

bool RunControllerUi::playClipAt(engine::Runtime& rt, engine::SceneObject& o, const std::string& path) {
    auto clip = rt.resources().load<engine::AudioClip>(path);
    auto* source = o.getComponent<engine::AudioSource>();
    // Checked before the source is touched, so a failed load leaves its present clip and loop
    // setting as they were.
    if (!clip || !source) return false;
    source->clip = clip;
    source->loop = false;
    source->play();
    return true;
}

engine::Ref<engine::SceneObject> RunControllerUi::spawnCounter(engine::Runtime& rt, const std::string& path, bool muted) {
    engine::SceneObject* effect = rt.resources().loadTemplate(path);
    if (!effect) {
        engine::log().error("\"{}\" is missing: the coins are counted without the effect", path);
        // The empty reference is a valid argument for ringCounter, which then does nothing.
        return {};
    }
    engine::SceneObject& counter = rt.instantiate(*effect);
    // Passing false does not unmute: the copy then keeps the mute setting of its template.
    if (muted) setMuted(counter, true);
    return &counter;
}

void RunControllerUi::ringCounter(engine::Runtime& rt, const engine::Ref<engine::SceneObject>& counter,
                                  const std::string& clipPath) {
    // An empty counter is tested first, so a missing template is not reported a second time.
    // playClipAt does not change the mute setting, so a counter spawned muted stays silent here
    // and still counts as played.
    if (counter && !playClipAt(rt, *counter, clipPath))
        engine::log().error("\"{}\" could not play on the money counter", clipPath);
}

void RunControllerUi::setMainTextureOffset(engine::SceneObject& o, engine::Vec2 offset) {
    auto* renderer = o.getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    if (auto material = renderer->material()) material->setTextureOffset(engine::Material::kMainTexture, offset);
}

}  // namespace Quorvath
