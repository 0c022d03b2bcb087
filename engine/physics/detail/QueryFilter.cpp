/*
 * Finds a collider's record through the Bullet object's user pointer and filters it by trigger
 * setting and layer; the dispatcher compares user indices instead and needs no record.
 */
#include "engine/physics/detail/QueryFilter.hpp"

#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/detail/ColliderProxy.hpp"

namespace engine {

ColliderProxy* QueryFilter::proxyOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

bool QueryFilter::accepts(const ColliderProxy& p) const {
    if (!p.collider) return false;
    if (triggers == QueryTriggers::Ignore && p.trigger) return false;
    const int layer = p.collider->object().layer();
    // The layer picks one bit of the mask: mask 5 accepts layers 0 and 2 but not 1.
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

bool QueryFilter::accepts(const btBroadphaseProxy* bp) const {
    auto* p = proxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
    return p && accepts(*p);
}

bool QueryDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    const int body = a->getUserIndex();
    return body == kNoBody || body != b->getUserIndex();
}

}  // namespace engine
