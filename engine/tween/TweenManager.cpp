/*
 * Owns the tweens and advances them once per call of tweens(). Creation goes through add, which
 * records each tween in the list and in the id map. Stopping one only sets its removed flag;
 * compact frees the flagged ones after the loop. Callbacks can therefore start or cancel tweens
 * while a step is running.
 */
#include "engine/tween/TweenManager.hpp"

#include <cmath>
#include <exception>

#include "engine/base/Log.hpp"
#include "engine/base/Time.hpp"
#include "engine/object/SceneObject.hpp"

namespace engine {

namespace {
// Callbacks are game code: a failure in one is logged and ends that tween, never the frame.
template <typename F>
bool guarded(const Tween& t, const char* what, F&& f) {
    try {
        f();
        // The caller learns of a failure only through the result; what the callback did before it
        // threw stays done.
        return true;
    } catch (const std::exception& e) {
        SceneObject* o = t.target();
        log().error("Tween {}{}{}: {} failed: {}", t.id(), o ? " on " : "", o ? o->path() : "", what, e.what());
    }
    return false;
}
}  // namespace

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::add(TweenKind kind, SceneObject* target, float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        log().error("Tween duration {} is not allowed; using 0", seconds);
        // A duration of 0 makes the tween finish on its first step after the delay.
        seconds = 0;
    }
    // Ids start at 1 and aren't reused, which leaves 0 for a handle without a tween and keeps old
    // handles from reaching a newer one.
    const int id = nextId_++;
    // Held by unique_ptr so that a Tween keeps its address when the vector grows; byId_ and the
    // running step both hold plain pointers to it.
    tweens_.push_back(std::make_unique<Tween>(id, kind, target, seconds));
    byId_[id] = tweens_.back().get();
    return TweenHandle(this, id);
}

TweenHandle TweenManager::addTo(TweenKind kind, SceneObject& o, Vec3 to, float seconds) {
    auto h = add(kind, &o, seconds);
    // find can't give null here, as nothing can have removed the tween since add. from stays unset
    // and is read from the object when the tween begins.
    find(h.id())->to = to;
    return h;
}

TweenHandle TweenManager::move(SceneObject& o, Vec3 to, float seconds) {
    return addTo(TweenKind::Move, o, to, seconds);
}

TweenHandle TweenManager::moveLocal(SceneObject& o, Vec3 to, float seconds) {
    return addTo(TweenKind::MoveLocal, o, to, seconds);
}

TweenHandle TweenManager::moveX(SceneObject& o, float to, float seconds) {
    return addTo(TweenKind::MoveX, o, Vec3(to, 0, 0), seconds);
}

TweenHandle TweenManager::moveLocalX(SceneObject& o, float to, float seconds) {
    return addTo(TweenKind::MoveLocalX, o, Vec3(to, 0, 0), seconds);
}

TweenHandle TweenManager::scale(SceneObject& o, Vec3 to, float seconds) {
    return addTo(TweenKind::Scale, o, to, seconds);
}

TweenHandle TweenManager::alpha(SceneObject& o, float to, float seconds) {
    return addTo(TweenKind::Alpha, o, Vec3(to, 0, 0), seconds);
}

TweenHandle TweenManager::addValue(SceneObject* owner, float from, float to, float seconds,
                                   std::function<void(float)> update) {
    auto h = add(TweenKind::Float, owner, seconds);
    Tween* t = find(h.id());
    t->from = Vec3(from, 0, 0);
    // A value tween has nothing on its object to read a start from, so the start is marked as
    // given.
    t->fromSet = true;
    t->to = Vec3(to, 0, 0);
    t->onFloat = std::move(update);
    return h;
}

TweenHandle TweenManager::value(float from, float to, float seconds, std::function<void(float)> update) {
    return addValue(nullptr, from, to, seconds, std::move(update));
}

TweenHandle TweenManager::value(SceneObject& owner, float from, float to, float seconds,
                                std::function<void(float)> update) {
    return addValue(&owner, from, to, seconds, std::move(update));
}

TweenHandle TweenManager::value(SceneObject& owner, Vec3 from, Vec3 to, float seconds,
                                std::function<void(Vec3)> update) {
    auto h = add(TweenKind::ValueVec3, &owner, seconds);
    Tween* t = find(h.id());
    t->from = from;
    t->fromSet = true;
    t->to = to;
    t->onVec3 = std::move(update);
    return h;
}

TweenHandle TweenManager::delayedCall(float seconds, std::function<void()> call) {
    // The duration serves as the waiting time, and finish runs the call at its end. Even with 0
    // seconds it waits for a step and never runs from here.
    auto h = add(TweenKind::Call, nullptr, seconds);
    find(h.id())->call = std::move(call);
    return h;
}

TweenHandle TweenManager::delayedCall(SceneObject& owner, float seconds, std::function<void()> call) {
    auto h = add(TweenKind::Call, &owner, seconds);
    find(h.id())->call = std::move(call);
    return h;
}

Tween* TweenManager::find(int id) const {
    auto it = byId_.find(id);
    // A removed tween stays in the map until compact runs, so it is treated as gone here.
    return it == byId_.end() || it->second->removed ? nullptr : it->second;
}

int TweenManager::cancel(const SceneObject& o) {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->removed && t->target() == &o) {
            t->removed = true;
            ++n;
        }
    return n;
}

bool TweenManager::cancel(int id) {
    Tween* t = find(id);
    if (!t) return false;
    t->removed = true;
    return true;
}

void TweenManager::cancelAll() {
    // Only flags them, so a callback may call this in the middle of a step.
    for (auto& t : tweens_) t->removed = true;
}

bool TweenManager::isTweening(const SceneObject& o) const {
    for (auto& t : tweens_)
        if (!t->removed && t->target() == &o) return true;
    return false;
}

int TweenManager::count() const {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->removed) ++n;
    return n;
}

void TweenManager::tweens(const Time& time) {
    // Tweens started by a callback during this step wait for the next one.
    const size_t n = tweens_.size();
    // Goes by index because a callback that adds a tween can reallocate the vector. With 3 tweens
    // at the start, one added during the step sits at index 3 and is first advanced in the next
    // step.
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        // An earlier callback in this same step may have cancelled it.
        if (t->removed) continue;
        const double dt = t->realTime ? time.unscaledDeltaTime : time.deltaTime;
        Tween::Step step = Tween::Step::Running;
        if (!guarded(*t, "update", [&] { step = t->advance(dt); })) {
            // A tween whose update threw ends here without its completion.
            t->removed = true;
            continue;
        }
        if (step == Tween::Step::Lost) t->removed = true;
        else if (step == Tween::Step::Finished) finish(*t);
    }
    compact();
}

void TweenManager::finish(Tween& t) {
    // Set before the callbacks, so inside them the tween no longer counts as running and
    // cancelling it by id returns false.
    t.removed = true;
    if (t.call) guarded(t, "delayed call", [&] { t.call(); });
    // Guarded apart from the call, so the completion still runs when the call has thrown.
    if (t.onComplete) guarded(t, "completion", [&] { t.onComplete(); });
}

void TweenManager::compact() {
    // The map goes first, because erasing from the vector destroys the tweens whose ids are read
    // here. This must not run inside the loop of a step, which relies on stable indexes.
    for (auto& t : tweens_)
        if (t->removed) byId_.erase(t->id());
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->removed; });
}

}  // namespace engine
