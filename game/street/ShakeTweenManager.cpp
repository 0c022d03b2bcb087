/*
 * Shakes the object by tweening its local position away from a stored rest position and back.
 * start() records that position before it plays, and both PlayShake and ResetShakeTween depend on
 * it. tweenId ties them together: it names the one shake to cancel, before a restart or for good.
 */
#include "game/street/ShakeTweenManager.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ShakeTweenManager);

void ShakeTweenManager::reflect(engine::TypeBuilder<ShakeTweenManager>& t) {
    t.field("shakeStrength", &ShakeTweenManager::shakeStrength)
        .field("shakeDuration", &ShakeTweenManager::shakeDuration)
        .field("loopCount", &ShakeTweenManager::loopCount)
        .field("shakeXOnly", &ShakeTweenManager::shakeXOnly)
        .field("tweenId", &ShakeTweenManager::tweenId);
    t.method("PlayShake", &ShakeTweenManager::PlayShake).method("ResetShakeTween", &ShakeTweenManager::ResetShakeTween);
}

void ShakeTweenManager::start() {
    originalPos = transform().localPosition();
    PlayShake();
}

void ShakeTweenManager::PlayShake() {
    auto* tweens = runtime().service<engine::TweenManager>();
    if (!tweens) {
        engine::log().warning("TweenManager missing: \"{}\" does not shake", object().path());
        return;
    }
    tweens->cancel(tweenId);
    // The default 0.5 s gives legs of 0.125 s. A loopCount of 2 asks for 4 legs, 0.5 s in all; 0
    // still asks for one leg, and a negative count runs endlessly.
    const float leg = shakeDuration * 0.25f;
    // The target is built from originalPos, not the current position, so a restart in mid-shake
    // does not push it further out.
    engine::TweenHandle h = shakeXOnly
                                ? tweens->moveLocalX(object(), originalPos.x + shakeStrength, leg)
                                : tweens->moveLocal(object(), originalPos + engine::Vec3(1, 1, 1) * shakeStrength, leg);
    // Each repetition is one leg out and one back.
    h.ease(engine::Ease::Punch).pingPong(loopCount < 0 ? -1 : std::max(1, 2 * loopCount));
    tweenId = h.id();
}

void ShakeTweenManager::ResetShakeTween() {
    if (auto* tweens = runtime().service<engine::TweenManager>()) tweens->cancel(tweenId);
    transform().setLocalPosition(originalPos);
    setEnabled(false);
}

}  // namespace Quorvath
