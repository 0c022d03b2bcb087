/*
 * Moves a lock icon through three states: shaking, returning to rest, and still. start() records
 * the rest pose and begins the shake, and frame() then runs the step that the two flags select.
 * StopShake begins the return, which ends by itself once the pose is reached.
 */
#include "game/missions/LockAnimationEffect.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/util/LockWobble.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(LockAnimationEffect);

void LockAnimationEffect::reflect(engine::TypeBuilder<LockAnimationEffect>& t) {
    t.field("lockIcon", &LockAnimationEffect::lockIcon)
        .field("shakeAmount", &LockAnimationEffect::shakeAmount)
        .field("shakeSpeed", &LockAnimationEffect::shakeSpeed)
        .field("resetSpeed", &LockAnimationEffect::resetSpeed);
    t.readOnly("originalPosition", &LockAnimationEffect::originalPosition)
        .readOnly("isShaking", &LockAnimationEffect::isShaking)
        .readOnly("isResetting", &LockAnimationEffect::isResetting);
    t.method("StartShake", &LockAnimationEffect::StartShake).method("StopShake", &LockAnimationEffect::StopShake);
}

namespace {

// Bundles the pose and the current settings on each call, so a changed amount or speed takes
// effect on the next frame.
lock_wobble::Motion motionOf(const LockAnimationEffect& e) {
    return {e.originalPosition, e.originalRotation, e.shakeAmount, e.shakeSpeed, e.resetSpeed};
}

}  // namespace

void LockAnimationEffect::start() {
    if (!lockIcon) {
        engine::log().error("{}", kMissingLock);
        return;
    }
    // Without this gate frame() would move the lock around the default pose at the origin instead
    // of its own.
    ready_ = true;
    originalPosition = lockIcon->transform().localPosition();
    originalRotation = lockIcon->transform().localRotation();
    StartShake();
}

void LockAnimationEffect::frame() {
    if (!ready_) return;
    // StartShake and StopShake each set one flag and clear the other; with both clear the lock is
    // left alone.
    if (isShaking) Shake();
    else if (isResetting) SmoothReset();
}

void LockAnimationEffect::StartShake() {
    isShaking = true;
    isResetting = false;
}

void LockAnimationEffect::StopShake() {
    isShaking = false;
    isResetting = true;
}

void LockAnimationEffect::Shake() {
    if (engine::SceneObject* lock = lockIcon.get())
        lock_wobble::shake(lock->transform(), motionOf(*this), runtime().time().time);
}

void LockAnimationEffect::SmoothReset() {
    engine::SceneObject* lock = lockIcon.get();
    // settle() moves the lock a step and reports arrival, after which frame() has nothing more to
    // do.
    if (lock && lock_wobble::settle(lock->transform(), motionOf(*this), runtime().time().deltaTime)) {
        isShaking = false;
        isResetting = false;
    }
}

}  // namespace Quorvath
