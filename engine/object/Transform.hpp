#pragma once
// Local pose of a scene object and the world pose derived through its parents.
#include "engine/math/Types.hpp"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& object() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees);
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    // World-space moves and turns.
    void translate(Vec3 delta);
    // Turns by Euler degrees about the object's own axes (world axes when `world`).
    void rotate(Vec3 degrees, bool world = false);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 point, Vec3 worldUp = kUp);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;

    // Grows on every change of this transform or an ancestor's; physics compares it.
    unsigned long version() const;

private:
    void touch();

    SceneObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    unsigned long version_ = 0;
};

}  // namespace engine
