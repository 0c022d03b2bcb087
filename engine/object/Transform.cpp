#include "engine/object/Transform.hpp"

#include "engine/math/Euler.hpp"
#include "engine/math/LookRotation.hpp"
#include "engine/object/SceneObject.hpp"

namespace engine {

Transform* Transform::parent() const {
    auto* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::touch() { ++version_; }

unsigned long Transform::version() const {
    unsigned long v = version_;
    for (auto* p = parent(); p; p = p->parent()) v += p->version_;
    return v;
}

Vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}
void Transform::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }

Vec3 Transform::position() const {
    auto* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    auto* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }

Vec3 Transform::lossyScale() const {
    auto* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 p) {
    auto* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    auto* par = parent();
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }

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
    if (world) setRotation(r * rotation());
    else setLocalRotation(localRotation_ * r);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = angleAxis(degrees, axis);
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 point, Vec3 worldUp) { setRotation(lookAtRotation(position(), point, worldUp)); }

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 d = glm::inverse(rotation()) * (world - position());
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

}  // namespace engine
