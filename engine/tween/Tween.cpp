/*
 * Carries one tween through its delay and its legs. advance turns elapsed time into a position
 * within the current leg, applyAt eases that position into a value between from and to, and apply
 * writes the value to the target or hands it to a callback. The start value is fixed once, when
 * the delay ends. Completion callbacks are left to the caller, which acts on the returned Step.
 */
#include "engine/tween/Tween.hpp"

#include "engine/animation/ObjectColor.hpp"
#include "engine/object/SceneObject.hpp"

namespace engine {

namespace {
// A ping-pong of zero-length legs would never end; such a tween stops after this many in one step.
constexpr int kMaxLegsPerStep = 1000;
}  // namespace

// hasTarget_ remembers that there was an object, because a null target alone can't tell a
// destroyed one from none.
Tween::Tween(int id, TweenKind kind, SceneObject* target, float length)
    : duration(length), id_(id), kind_(kind), target_(target), hasTarget_(target != nullptr) {}

Tween::Step Tween::advance(double dt) {
    if (hasTarget_ && target_.missing()) return Step::Lost;
    if (!begun_) {
        waited_ += dt;
        if (waited_ < delay) return Step::Running;
        // Time beyond the delay counts for the first leg: with delay 0.3, 0.25 waited and dt 0.1,
        // the leg starts with 0.05.
        dt = waited_ - delay;
        begin();
    }
    elapsed_ += dt;
    // One step may finish several legs. With duration 0.5, two legs and dt 1.2, the first pass
    // applies the end and leaves 0.7, and the second applies the start and finishes. A zero
    // duration always ends inside the loop, so the division below never sees it.
    for (int guard = 0; duration <= 0 || elapsed_ >= duration; ++guard) {
        applyAt(forward_ ? 1.0f : 0.0f);
        ++legsDone_;
        const bool endless = legs <= 0;
        if ((!endless && legsDone_ >= legs) || duration <= 0 || guard >= kMaxLegsPerStep) return Step::Finished;
        elapsed_ -= duration;
        forward_ = !forward_;
    }
    const float t = static_cast<float>(elapsed_ / duration);
    // A return leg runs the same curve backwards: 0.1 into a leg of 0.5 gives position 0.8.
    applyAt(forward_ ? t : 1.0f - t);
    return Step::Running;
}

void Tween::begin() {
    begun_ = true;
    // Read only now, so whatever moved the target during the delay is taken into account.
    if (!fromSet) from = current();
}

Vec3 Tween::current() const {
    SceneObject* o = target_.get();
    if (!o) return from;
    Transform& tr = o->transform();
    switch (kind_) {
        case TweenKind::Move:
            return tr.position();
        case TweenKind::MoveLocal:
            return tr.localPosition();
        case TweenKind::MoveX:
            return Vec3(tr.position().x, 0, 0);
        case TweenKind::MoveLocalX:
            return Vec3(tr.localPosition().x, 0, 0);
        case TweenKind::Scale:
            return tr.localScale();
        case TweenKind::Alpha: {
            auto c = ObjectColor::get(*o);
            // Single numbers travel in x. An object without a colour counts as opaque.
            return Vec3(c ? c->a : 1.0f, 0, 0);
        }
        case TweenKind::Float:
        case TweenKind::ValueVec3:
        case TweenKind::Call:
            break;
    }
    return from;
}

void Tween::applyAt(float p) {
    const float e = easeValue(ease, p);
    // The ends are exact: a tween to 1.2 ends on 1.2, not on a rounding of it.
    if (e == 1.0f) apply(to);
    else if (e == 0.0f) apply(from);
    else apply(from + (to - from) * e);
}

// The value kinds come first because they may have no object, and the lookup below would drop
// them.
void Tween::apply(Vec3 v) {
    if (kind_ == TweenKind::Float) {
        if (onFloat) onFloat(v.x);
        return;
    }
    if (kind_ == TweenKind::ValueVec3) {
        if (onVec3) onVec3(v);
        return;
    }
    SceneObject* o = target_.get();
    if (!o) return;
    Transform& tr = o->transform();
    switch (kind_) {
        case TweenKind::Move:
            tr.setPosition(v);
            break;
        case TweenKind::MoveLocal:
            tr.setLocalPosition(v);
            break;
        case TweenKind::MoveX: {
            // Reads the position afresh on each step and replaces only x, so other code can move y
            // and z meanwhile.
            Vec3 p = tr.position();
            p.x = v.x;
            tr.setPosition(p);
            break;
        }
        case TweenKind::MoveLocalX: {
            Vec3 p = tr.localPosition();
            p.x = v.x;
            tr.setLocalPosition(p);
            break;
        }
        case TweenKind::Scale:
            tr.setLocalScale(v);
            break;
        case TweenKind::Alpha:
            ObjectColor::setAlpha(*o, v.x);
            break;
        case TweenKind::Float:
        case TweenKind::ValueVec3:
        case TweenKind::Call:
            break;
    }
}

}  // namespace engine
