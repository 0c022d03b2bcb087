/*
 * Takes a missile from resting on its mount through straight flight to homing, with isFired and
 * isFollowing telling the phases apart. Firing detaches it, looks for a first target and schedules
 * StartFollowing, which searches again and opens the homing phase. The frame method drives the
 * body according to those flags, and a touched helicopter is destroyed together with the missile.
 */
#include "game/street/MissileManager.hpp"

#include <limits>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Interpolate.hpp"
#include "engine/math/LookRotation.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/SharedNames.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MissileManager);

void MissileManager::reflect(engine::TypeBuilder<MissileManager>& t) {
    t.field("target", &MissileManager::target)
        .field("launchSpeed", &MissileManager::launchSpeed)
        .field("followSpeed", &MissileManager::followSpeed)
        .field("turnSpeed", &MissileManager::turnSpeed)
        .field("followDelay", &MissileManager::followDelay)
        .field("hitEffect", &MissileManager::hitEffect);
    t.readOnly("isFired", &MissileManager::isFired).readOnly("isFollowing", &MissileManager::isFollowing);

    // FireMissile and start schedule two of these methods by name, so the strings there and here
    // have to agree.
    t.method("FireMissile", &MissileManager::FireMissile)
        .method("FixMyRotation", &MissileManager::FixMyRotation)
        .method("StartFollowing", &MissileManager::StartFollowing);
}

namespace {
// Target tags in the order of priority: the first group with any candidate decides.
constexpr const char* kTargetTags[] = {tags::kHelicopter, tags::kHumvee, tags::kEnemy};
}  // namespace

void MissileManager::start() {
    instance = this;
    rb = object().getComponent<engine::Rigidbody>();
    invoke("FixMyRotation", kFixRotationDelay);
}

void MissileManager::FireMissile() {
    engine::Rigidbody& body = engine::require(rb.get(), "missile rigid body");
    // A kinematic body is not driven by its velocity, so this has to be off before frame sets one.
    body.isKinematic = false;
    // The models are found by position: child 1 is hidden and child 2 shown, so the order of the
    // children matters.
    if (engine::SceneObject* mounted = object().child(1)) mounted->setActive(false);
    if (engine::SceneObject* flying = object().child(2)) flying->setActive(true);
    object().setParent(nullptr, true);
    FindNearestTarget();
    if (!isFired) {
        isFired = true;
        invoke("StartFollowing", followDelay);
    }
    runtime().destroy(object(), kLifeSeconds);
}

void MissileManager::FixMyRotation() { transform().setLocalEulerAngles({0, 0, 0}); }

void MissileManager::StartFollowing() {
    // The nearest candidate may have changed during followDelay. If this search finds nothing, the
    // earlier target stays.
    FindNearestTarget();
    isFollowing = true;
}

void MissileManager::frame() {
    engine::Rigidbody* body = rb.get();
    // Set anew each frame, so gravity or contacts cannot build up a change of speed during the
    // straight flight.
    if (isFired && !isFollowing && body) body->setVelocity(transform().forward() * launchSpeed);
    if (isFollowing && target) FollowTarget();
}

void MissileManager::FollowTarget() {
    const engine::Vec3 dir = engine::normalizeSafe(target->transform().position() - transform().position());
    const engine::Quat aim = engine::lookRotation(dir, engine::kUp);
    const float dt = runtime().time().deltaTime;
    transform().setRotation(engine::slerp(transform().rotation(), aim, engine::clamp01(turnSpeed * dt)));
    // The missile flies along its nose, not straight at the target, so the gradual turn bends its
    // path into a curve.
    if (engine::Rigidbody* body = rb.get()) body->setVelocity(transform().forward() * followSpeed);
}

void MissileManager::FindNearestTarget() {
    float shortestDistance = std::numeric_limits<float>::infinity();
    engine::SceneObject* picked = nullptr;
    for (const char* tag : kTargetTags) {
        // A group without a pick leaves shortestDistance infinite for the next one. Distances are
        // not compared between groups: a helicopter 80 units away is chosen over a Humvee at 5.
        picked = FindClosestTarget(runtime().findAllWithTag(tag), shortestDistance);
        if (picked) break;
    }
    if (picked) target = picked;
    else engine::log().warning("{}", kNoTargetWarning);
}

engine::SceneObject* MissileManager::FindClosestTarget(const std::vector<engine::SceneObject*>& potentialTargets,
                                                       float& shortestDistance) const {
    engine::SceneObject* closest = nullptr;
    const engine::Vec3 here = transform().position();
    for (engine::SceneObject* candidate : potentialTargets) {
        const float d = engine::distance(here, candidate->transform().position());
        // The strict comparison lets the first of equals win: of distances 12, 7 and 7 the second
        // candidate is picked.
        if (d < shortestDistance) {
            shortestDistance = d;
            closest = candidate;
        }
    }
    return closest;
}

void MissileManager::triggerEnter(engine::Collider& other) {
    if (!other.object().compareTag(tags::kHelicopter)) return;
    runtime().destroy(object());
    runtime().destroy(other.object());
    if (engine::SceneObject* effect = hitEffect.get())
        runtime().instantiate(*effect, transform().position(), transform().rotation());
}

}  // namespace Quorvath
