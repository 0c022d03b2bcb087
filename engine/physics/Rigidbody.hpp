#pragma once
// A rigid body: dynamic bodies are moved by the physics world (gravity, forces, contacts
// with solid colliders); kinematic ones follow their transform and push dynamic ones. The
// colliders on its object and its descendants (down to the next body) move with it.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/physics/PhysicsSetting.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

// How addForce / addTorque read their vector.
enum class ForceMode {
    Force,           // mass × distance / s², over the next physics step
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
    Acceleration,    // distance / s², over the next physics step, whatever the mass
};

class Rigidbody : public Behaviour {
public:
    PhysicsSetting<float, Rigidbody> mass{this, 1};
    PhysicsSetting<float, Rigidbody> drag{this, 0};             // linear damping per second
    PhysicsSetting<float, Rigidbody> angularDrag{this, 0.05f};  // angular damping per second
    PhysicsSetting<bool, Rigidbody> useGravity{this, true};
    PhysicsSetting<bool, Rigidbody> isKinematic{this, false};

    static void reflect(TypeBuilder<Rigidbody>& t);

    ~Rigidbody() override;

    // Run state. Angular velocity is in radians per second about world axes.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    // Forces are taken at the next physics step; kinematic bodies ignore them.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // True while the world simulates this body as a dynamic one.
    bool simulated() const;

    void onEnabled() override;
    void onDisabled() override;
    void destroyed() override;

private:
    friend class PhysicsWorld;
    template <typename, typename>
    friend class PhysicsSetting;
    // A setting changed: the world looks at this body at its next sync.
    void settingEdited();

    struct PendingForces {
        Vec3 force{0, 0, 0}, impulse{0, 0, 0}, velocityChange{0, 0, 0}, acceleration{0, 0, 0};
        Vec3 torque{0, 0, 0}, torqueImpulse{0, 0, 0}, angularVelocityChange{0, 0, 0}, angularAcceleration{0, 0, 0};
        bool any = false;
    };

    bool checkFinite(Vec3 v, const char* what) const;

    PhysicsWorld* world_ = nullptr;
    BodyProxy* proxy_ = nullptr;
    Vec3 velocity_{0, 0, 0};  // kept while the world does not simulate the body
    Vec3 angularVelocity_{0, 0, 0};
    PendingForces pending_;
};

}  // namespace engine
