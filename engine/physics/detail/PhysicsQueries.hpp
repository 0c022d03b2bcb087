#pragma once
// Ray and sphere queries against the query world, which holds every built collider at its
// current pose. The physics world brings that world up to date before each valid query.
// Internal to the physics layer.
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Types.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/RaycastHit.hpp"

class btCollisionWorld;

namespace engine {

class Collider;

class PhysicsQueries {
public:
    // `bringUpToDate` runs once a query's arguments are found usable, before it looks.
    PhysicsQueries(btCollisionWorld& world, std::function<void()> bringUpToDate)
        : world_(world), bringUpToDate_(std::move(bringUpToDate)) {}

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                      QueryTriggers triggers) const;
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                       QueryTriggers triggers) const;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) const;

private:
    btCollisionWorld& world_;
    std::function<void()> bringUpToDate_;
};

}  // namespace engine
