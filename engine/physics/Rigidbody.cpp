/*
 * Keeps a rigid body's settings, requested velocities and pending forces, and passes changes on to
 * the physics world while world_ is set. Enabling registers the body; disabling, destruction and
 * the destructor each unregister it if it still has a world. Velocities are read from the Bullet
 * body once it is built, and from the stored values otherwise.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/detail/BodyProxy.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
}

Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

bool Rigidbody::simulated() const { return proxy_ && proxy_->simulatesDynamic(); }

// Rejects a vector with a NaN or infinite component, logging it and leaving the body's state
// untouched. Inside the simulation such a value would spread to positions and contacts.
bool Rigidbody::checkFinite(Vec3 v, const char* what) const {
    if (isFinite(v)) return true;
    log().error("{} ({}, {}, {}) for the rigid body of \"{}\" is not a number; ignored", what, v.x, v.y, v.z,
                object().path());
    return false;
}

Vec3 Rigidbody::velocity() const {
    // Once built, the Bullet body holds the current value; velocity_ is only what was last set
    // here, without the effect of gravity or collisions.
    if (proxy_ && proxy_->built && proxy_->body) return fromBt(proxy_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!checkFinite(v, "Velocity")) return;
    // Stored in every case, even when the body is kinematic or not built and nothing reaches
    // Bullet.
    velocity_ = v;
    if (proxy_ && proxy_->holdsDynamic() && !isKinematic) {
        proxy_->body->setLinearVelocity(toBt(v));
        // Bullet puts resting bodies to sleep and does not move them, so without waking it a new
        // velocity could have no effect.
        proxy_->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (proxy_ && proxy_->built && proxy_->body) return fromBt(proxy_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!checkFinite(w, "Angular velocity")) return;
    angularVelocity_ = w;
    if (proxy_ && proxy_->holdsDynamic() && !isKinematic) {
        proxy_->body->setAngularVelocity(toBt(w));
        proxy_->body->activate(true);
    }
}

// Calls add up until the forces are applied: two Force calls of (0, 10, 0) leave (0, 20, 0)
// pending. Each mode has its own sum, so neither mass nor time step is needed here.
void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (!checkFinite(f, "Force")) return;
    switch (mode) {
        case ForceMode::Force:
            pending_.force += f;
            break;
        case ForceMode::Impulse:
            pending_.impulse += f;
            break;
        case ForceMode::VelocityChange:
            pending_.velocityChange += f;
            break;
        case ForceMode::Acceleration:
            pending_.acceleration += f;
            break;
    }
    // Set even without a world, so forces added before registration stay recorded in pending_.
    pending_.any = true;
    if (world_) world_->forcesAdded(*this);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (!checkFinite(t, "Torque")) return;
    switch (mode) {
        case ForceMode::Force:
            pending_.torque += t;
            break;
        case ForceMode::Impulse:
            pending_.torqueImpulse += t;
            break;
        case ForceMode::VelocityChange:
            pending_.angularVelocityChange += t;
            break;
        case ForceMode::Acceleration:
            pending_.angularAcceleration += t;
            break;
    }
    pending_.any = true;
    if (world_) world_->forcesAdded(*this);
}

void Rigidbody::settingEdited() {
    if (world_) world_->settingsEdited(*this);
}

void Rigidbody::onEnabled() {
    if (auto* world = runtime().service<PhysicsWorld>()) world->addBody(*this);
}

void Rigidbody::onDisabled() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::destroyed() {
    if (world_) world_->removeBody(*this);
}

}  // namespace engine
