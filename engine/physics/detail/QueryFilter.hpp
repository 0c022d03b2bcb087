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

// The query world's dispatcher: pairs come only from the broadphase filter groups, so
// every pair is tested, except two colliders of the same body.
class QueryDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

}  // namespace engine
