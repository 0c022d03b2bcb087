#pragma once
// Base of the shapes that take part in physics. A collider belongs to the nearest enabled
// rigid body on its object or an ancestor; without one it is static (code may still move
// it). It joins the physics world while enabled on an active object.
#include <memory>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/PhysicsSetting.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderProxy;

class Collider : public Behaviour {
public:
    // A trigger reports contacts and lets everything pass through.
    PhysicsSetting<bool, Collider> isTrigger{this, false};

    static void reflect(TypeBuilder<Collider>& t);

    ~Collider() override;

    Rigidbody* attachedRigidbody() const;
    // The shape's box in world space, from the current transform.
    virtual Bounds bounds() const = 0;

    // For the physics world. The shape scaled by `worldScale`, centred on its own origin;
    // nullptr with `error` set when the data cannot make one.
    virtual std::unique_ptr<btCollisionShape> createShape(Vec3 worldScale, std::string& error) const = 0;
    // Where the shape's origin sits in the object's local frame.
    virtual Vec3 shapeCenter() const = 0;
    // True when the shape's data changed since markShapeBuilt.
    virtual bool shapeChanged() const = 0;
    virtual void markShapeBuilt() = 0;

    void onEnabled() override;
    void onDisabled() override;
    void destroyed() override;

private:
    friend class PhysicsWorld;
    template <typename, typename>
    friend class PhysicsSetting;
    // A setting changed: the world looks at this collider at its next sync.
    void settingEdited();

    PhysicsWorld* world_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
