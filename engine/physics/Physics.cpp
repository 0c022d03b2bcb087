/*
 * Forwards free-function queries to the physics world of the current runtime and answers with an
 * empty result when there is none, so callers need no check of their own.
 */
#include "engine/physics/Physics.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {
// Looked up afresh on each call and never kept, so a query follows the runtime that is current at
// that moment.
PhysicsWorld* world() {
    auto* rt = Runtime::current();
    return rt ? rt->service<PhysicsWorld>() : nullptr;
}
}  // namespace

std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                  QueryTriggers triggers) {
    auto* w = world();
    return w ? w->raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    // Passes the ray's direction on unchanged; its length is whatever the caller gave.
    return raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                   QueryTriggers triggers) {
    auto* w = world();
    return w ? w->raycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    auto* w = world();
    return w ? w->overlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

}  // namespace engine
