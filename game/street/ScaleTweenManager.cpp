/*
 * Pulses the component's own object with scale tweens: start() stores the current scale, then
 * launches either an endless ping-pong or an upward leg whose completion callback launches the way
 * back. ResetScaleTween writes that stored scale, so it belongs after start().
 */
#include "game/street/ScaleTweenManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ScaleTweenManager);

void ScaleTweenManager::reflect(engine::TypeBuilder<ScaleTweenManager>& t) {
    t.field("targetScale", &ScaleTweenManager::targetScale)
        .field("speed", &ScaleTweenManager::speed)
        .field("easeType", &ScaleTweenManager::easeType)
        .field("loop", &ScaleTweenManager::loop);
    t.method("ResetScaleTween", &ScaleTweenManager::ResetScaleTween);
}

void ScaleTweenManager::start() {
    // Read before the service check, so a reset restores the right size even when nothing pulses.
    originalScale = transform().localScale();
    auto* tweens = runtime().service<engine::TweenManager>();
    if (!tweens) {
        engine::log().warning("TweenManager missing: \"{}\" does not pulse", object().path());
        return;
    }
    if (loop) {
        tweens->scale(object(), targetScale, speed).ease(easeType).pingPong(-1);
        return;
    }
    // One pulse: up, then back down once the first leg is over.
    engine::Ref<ScaleTweenManager> self = this;
    // The callback tests a Ref instead of using a bare this: a component destroyed during the
    // first leg gets no second one.
    tweens->scale(object(), targetScale, speed).ease(easeType).onComplete([self, tweens] {
        if (self) tweens->scale(self->object(), self->originalScale, self->speed).ease(self->easeType);
    });
}

void ScaleTweenManager::ResetScaleTween() {
    // Cancelled before the scale is written, or a running tween could overwrite it.
    if (auto* tweens = runtime().service<engine::TweenManager>()) tweens->cancel(object());
    transform().setLocalScale(originalScale);
    setEnabled(false);
}

}  // namespace Quorvath
