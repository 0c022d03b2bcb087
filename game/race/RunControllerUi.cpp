#include "game/race/RunControllerUi.hpp"

#include "engine/animation/Animation.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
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
    if (!clip || !source) return false;
    source->clip = clip;
    source->loop = false;
    source->play();
    return true;
}

void RunControllerUi::setMainTextureOffset(engine::SceneObject& o, engine::Vec2 offset) {
    auto* renderer = o.getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    if (auto material = renderer->material()) material->setTextureOffset(engine::Material::kMainTexture, offset);
}

}  // namespace Quorvath
