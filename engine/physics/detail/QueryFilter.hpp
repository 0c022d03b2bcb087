#pragma once
// Which collider proxies a query or a contact test may see. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Layers.hpp"

namespace engine {

struct ColliderProxy;

struct QueryFilter {
    int layerMask = kDefaultRaycastLayers;
    QueryTriggers triggers = QueryTriggers::Use;

    // The proxy behind a query-world object, or nullptr.
    static ColliderProxy* proxyOf(const btCollisionObject* o);
    bool accepts(const btBroadphaseProxy* p) const;
    bool accepts(const ColliderProxy& p) const;
};

// The query world's dispatcher: its objects sleep (they never move themselves), which
// Bullet's own test would take for "nothing to do"; every pair the broadphase made (see
// QueryPairFilter) is tested.
class QueryDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
};

}  // namespace engine
