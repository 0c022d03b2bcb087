/*
 * Stores a pose relative to the parent and works out the world pose only when someone asks.
 * Setters write the local values and call touch, which raises versions and marks the subtree.
 * Reading goes through world, which recomputes up the parent chain where its cache has lapsed and
 * clears marks on the way. World-space setters convert into the parent's space and then use the
 * local setters.
 */
#include "engine/object/Transform.hpp"

#include "engine/math/Euler.hpp"
#include "engine/math/LookRotation.hpp"
#include "engine/object/SceneObject.hpp"

namespace engine {

void Transform::touch(bool reparented) {
    // Already marked: so is every descendant, and a further change need not visit them.
    const bool subtreeMarked = marked_ && !reparented;
    // Comes after the test above, because it sets the mark that the test reads.
    changed(reparented);
    if (subtreeMarked || childCount_ == 0) return;
    for (auto& child : owner_.children()) {
        Transform& t = child->transform();
        // Moving the same car several times a frame walks its subtree once. A move to another
        // parent must reach every descendant (their lineage grows).
        if (!reparented && t.marked_) continue;
        t.touch(reparented);
    }
}

// Under a marked parent, an unmarked child would miss later changes, since touch stops at the
// parent.
void Transform::joinedParent() {
    const Transform* p = parent();
    if (p && p->marked_ && !marked_) touch(false);
}

void Transform::unmark() const {
    // Can stop at the first unmarked ancestor: by the marking rule, nothing above it is marked.
    // Descendants keep their marks.
    for (const Transform* t = this; t && t->marked_; t = t->parent()) t->marked_ = false;
}

void Transform::changed(bool reparented) {
    ++version_;
    marked_ = true;
    if (reparented) ++lineage_;
    if (watcher_ && !reported_) {
        // Set before the call, so a change the watcher makes to this transform is not reported
        // again from within.
        reported_ = true;
        watcher_->transformChanged(*this);
    }
}

void Transform::watch(TransformWatcher* watcher, void* tag) {
    watcher_ = watcher;
    watchTag_ = watcher ? tag : nullptr;
    reported_ = false;
}

const Transform::WorldPose& Transform::world() const {
    const Transform* p = parent();
    // The parent is compared too, since a link made while a tree is built need not raise the
    // version.
    if (cachedVersion_ == version_ && cachedParent_ == p) return world_;
    if (p) {
        const WorldPose& up = p->world();
        // Scale, then rotate, then move: local (1, 0, 0) under an unrotated parent at (10, 0, 0)
        // with scale 2 lands at (12, 0, 0).
        world_.position = up.position + up.rotation * (up.scale * localPosition_);
        world_.rotation = glm::normalize(up.rotation * localRotation_);
        world_.scale = up.scale * localScale_;
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    cachedVersion_ = version_;
    cachedParent_ = p;
    if (marked_) unmark();
    return world_;
}

Vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    // Kept at unit length, as the world pose is built from it.
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}
void Transform::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }

Vec3 Transform::position() const { return world().position; }
Quat Transform::rotation() const { return world().rotation; }
Vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
Vec3 Transform::lossyScale() const { return world().scale; }
void Transform::setPosition(Vec3 p) {
    auto* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    auto* par = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }

// The second change finds the mark of the first and skips the subtree, unless the pose was read in
// between.
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::forward() const { return rotation() * kForward; }
Vec3 Transform::right() const { return rotation() * kRight; }
Vec3 Transform::up() const { return rotation() * kUp; }

void Transform::translate(Vec3 delta) { setPosition(position() + delta); }

void Transform::rotate(Vec3 degrees, bool world) {
    Quat r = eulerToQuat(degrees);
    // A turn on the left acts about world axes, one on the right about the object's own.
    if (world) setRotation(r * rotation());
    else setLocalRotation(localRotation_ * r);
}

// Moves the object along the arc and turns it by the same angle: from (2, 0, 0), 180 degrees about
// the y axis through (1, 0, 0) leads to the origin.
void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = angleAxis(degrees, axis);
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 point, Vec3 worldUp) { setRotation(lookAtRotation(position(), point, worldUp)); }

Vec3 Transform::transformPoint(Vec3 local) const {
    const WorldPose& w = world();
    return w.position + w.rotation * (w.scale * local);
}

// Undoes transformPoint in reverse order. An axis with zero scale has no inverse and gives 0,
// which setPosition under such a parent then stores.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 d = glm::inverse(rotation()) * (world - position());
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

// Directions ignore position and scale, so their length is kept.
Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

}  // namespace engine
