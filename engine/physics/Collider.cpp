/*
 * Ties a collider's enabled state to its membership of the physics world. Enabling registers it,
 * which sets world_; disabling, destroying and the destructor all remove it, and as removal clears
 * world_, the first to run does the work and later ones do nothing.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

void Collider::reflect(TypeBuilder<Collider>& t) { t.field("isTrigger", &Collider::isTrigger); }

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

// The walk starts on the collider's own object, so a body there wins over one on a parent, and a
// disabled body is passed over for one further up.
Rigidbody* Collider::attachedRigidbody() const {
    for (const SceneObject* o = &object(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->enabled()) return rb;
    return nullptr;
}

void Collider::settingEdited() {
    if (world_) world_->settingsEdited(*this);
}

void Collider::onEnabled() {
    if (auto* world = runtime().service<PhysicsWorld>()) world->addCollider(*this);
}

void Collider::onDisabled() {
    if (world_) world_->removeCollider(*this);
}

void Collider::destroyed() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace engine
