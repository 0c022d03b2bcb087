/*
 * Answers ray and sphere queries in the same order: reject unusable arguments, run the supplied
 * update so that poses are current, then search the query world. Both ray queries share prepareRay
 * and leave the testing to RayWalk, while the sphere query runs Bullet's contact test with a
 * collecting callback. Returned lists are sorted, with the registration serial deciding ties or
 * the whole order, so they do not depend on the order in which the broadphase visits objects.
 */
#include "engine/physics/detail/PhysicsQueries.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/detail/ColliderProxy.hpp"
#include "engine/physics/detail/QueryFilter.hpp"
#include "engine/physics/detail/RayWalk.hpp"

namespace engine {

namespace {

// Far enough for any scene; keeps Bullet's float maths sane for "infinite" rays.
constexpr float kMaxRayDistance = 100000.0f;

// Turns the caller's ray into a unit direction and a capped length; on false the outputs are unset
// and the query reports no hit. Direction (0, 0, 5) over 250000 becomes (0, 0, 1) over 100000, and
// an infinite maxDistance is capped the same way.
bool prepareRay(Vec3 origin, Vec3 direction, float maxDistance, Vec3& dir, float& distance) {
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance)) {
        log().error("Ray from ({}, {}, {}) along ({}, {}, {}) over {} is not a number; it hits nothing", origin.x,
                    origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance);
        return false;
    }
    const float len = glm::length(direction);
    // A direction too short to normalize or a length of zero or less is a quiet miss, unlike the
    // logged case above.
    if (len <= 1e-12f || maxDistance <= 0) return false;
    dir = direction / len;
    distance = std::min(maxDistance, kMaxRayDistance);
    return true;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderProxy*> found;
    // Replaces Bullet's default group and mask test, so only the layer mask and trigger setting
    // decide.
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.accepts(p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance is a gap between the shapes; exactly zero counts as touching.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either side, so the collider is whichever object is not the
        // probe.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // One collider can report several contact points, but must be listed once.
        if (auto* p = QueryFilter::proxyOf(other); p && std::find(found.begin(), found.end(), p) == found.end())
            found.push_back(p);
        return 0;
    }
};

}  // namespace

std::optional<RaycastHit> PhysicsQueries::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                  QueryTriggers triggers) const {
    Vec3 dir;
    float distance = 0;
    if (!prepareRay(origin, direction, maxDistance, dir, distance)) return std::nullopt;
    bringUpToDate_();
    RayWalk walk(origin, dir, distance, QueryFilter{layerMask, triggers});
    walk.run(*world_.getBroadphase());
    if (!walk.closest()) return std::nullopt;
    return walk.closest()->hit;
}

std::vector<RaycastHit> PhysicsQueries::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                   QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    Vec3 dir;
    float distance = 0;
    if (!prepareRay(origin, direction, maxDistance, dir, distance)) return out;
    bringUpToDate_();
    std::vector<RayWalk::Hit> hits;
    RayWalk walk(origin, dir, distance, QueryFilter{layerMask, triggers}, &hits);
    walk.run(*world_.getBroadphase());
    // std::sort is not stable, so equal distances need the serial: two hits at 2.0 with serials 9
    // and 4 come out as 4, then 9.
    std::sort(hits.begin(), hits.end(), [](const RayWalk::Hit& x, const RayWalk::Hit& y) {
        return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.proxy->serial < y.proxy->serial;
    });
    for (auto& h : hits) out.push_back(h.hit);
    return out;
}

std::vector<Collider*> PhysicsQueries::overlapSphere(Vec3 center, float radius, int layerMask,
                                                     QueryTriggers triggers) const {
    std::vector<Collider*> out;
    if (!isFinite(center) || std::isnan(radius)) {
        log().error("Sphere at ({}, {}, {}) with radius {} is not a number; it touches nothing", center.x, center.y,
                    center.z, radius);
        return out;
    }
    if (radius <= 0) return out;
    bringUpToDate_();
    btSphereShape sphere(std::min(radius, kMaxRayDistance));
    // The probe lives on the stack and is never added to the world; contactTest only needs its
    // shape and pose.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector cb;
    cb.filter = QueryFilter{layerMask, triggers};
    cb.probe = &probe;
    world_.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; });
    for (ColliderProxy* p : cb.found) out.push_back(p->collider);
    return out;
}

}  // namespace engine
