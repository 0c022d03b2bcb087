/*
 * Forwards each setting to the tween its id names, looked up through the manager on every call.
 * The handle therefore never keeps a pointer to a Tween that has been freed, but it does keep one
 * to the manager and must not be used after that is gone.
 */
#include "engine/tween/TweenHandle.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

Tween* TweenHandle::get() const { return manager_ ? manager_->find(id_) : nullptr; }

bool TweenHandle::running() const { return get() != nullptr; }

TweenHandle& TweenHandle::ease(Ease e) {
    if (Tween* t = get()) t->ease = e;
    return *this;
}

TweenHandle& TweenHandle::ease(const std::string& name) {
    // Resolved before the lookup, so a wrong name is logged even when the tween has ended.
    const Ease e = easeFromName(name);
    if (Tween* t = get()) t->ease = e;
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    // isfinite is needed because NaN < 0 is false, and an infinite delay would never run out.
    if (!std::isfinite(seconds) || seconds < 0) {
        log().error("Tween {}: delay {} is not allowed; using 0", id_, seconds);
        seconds = 0;
    }
    if (Tween* t = get()) t->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::pingPong(int legs) {
    if (Tween* t = get()) t->legs = legs <= 0 ? 0 : legs;
    return *this;
}

TweenHandle& TweenHandle::realTime(bool on) {
    if (Tween* t = get()) t->realTime = on;
    return *this;
}

TweenHandle& TweenHandle::from(float v) { return from(Vec3(v, 0, 0)); }

TweenHandle& TweenHandle::from(Vec3 v) {
    if (Tween* t = get()) {
        t->from = v;
        // Without this flag begin would overwrite the value with the target's own.
        t->fromSet = true;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> f) {
    if (Tween* t = get()) t->onComplete = std::move(f);
    return *this;
}

void TweenHandle::cancel() {
    if (manager_) manager_->cancel(id_);
}

}  // namespace engine
