/*
 * Rejects a broadphase pair unless groups and masks agree both ways, and also when both colliders'
 * records name the same body.
 */
#include "engine/physics/detail/QueryPairFilter.hpp"

#include "engine/physics/detail/ColliderProxy.hpp"
#include "engine/physics/detail/QueryFilter.hpp"

namespace engine {

bool QueryPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Bullet's own test, which a filter callback replaces.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const ColliderProxy* pa = QueryFilter::proxyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const ColliderProxy* pb = QueryFilter::proxyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    // Two null bodies are not a shared body, so colliders that move with none still pair.
    return !(pa && pb && pa->body && pa->body == pb->body);
}

}  // namespace engine
