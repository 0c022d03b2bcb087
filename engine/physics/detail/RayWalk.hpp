#pragma once
// A ray walked through the query world's broadphase. Each accepted collider whose bounds the
// ray reaches is tested exactly: a box by a slab test in its own frame (Bullet's general
// convex cast only approaches a box within a tolerance, at many times the cost), any other
// shape by Bullet. A collider that contains the ray's start is not hit. Internal to the
// physics layer.
#include <btBulletDynamicsCommon.h>

#include <optional>
#include <vector>

#include "engine/math/Types.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/physics/detail/QueryFilter.hpp"

namespace engine {

struct ColliderProxy;

class RayWalk : public btBroadphaseRayCallback {
public:
    struct Hit {
        ColliderProxy* proxy = nullptr;
        RaycastHit hit;
    };

    // `dir` is unit length. With `every`, each hit is added there; otherwise only the closest
    // is kept (the first one found at the least distance).
    RayWalk(Vec3 origin, Vec3 dir, float distance, QueryFilter filter, std::vector<Hit>* every = nullptr);

    void run(btBroadphaseInterface& broadphase);
    const std::optional<Hit>& closest() const { return closest_; }

    bool process(const btBroadphaseProxy* proxy) override;

private:
    // The hit on one collider's object, when the ray meets it within its length.
    bool test(btCollisionObject& o, RaycastHit& h) const;

    Vec3 origin_, dir_;
    float distance_;
    QueryFilter filter_;
    std::vector<Hit>* every_;
    std::optional<Hit> closest_;
};

}  // namespace engine
