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

namespace engine {

namespace {

// Far enough for any scene; keeps Bullet's float maths sane for "infinite" rays.
constexpr float kMaxRayDistance = 100000.0f;

bool prepareRay(Vec3 origin, Vec3 direction, float maxDistance, Vec3& dir, float& distance) {
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance)) {
        log().error("Ray from ({}, {}, {}) along ({}, {}, {}) over {} is not a number; it hits nothing", origin.x,
                    origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance);
        return false;
    }
    const float len = glm::length(direction);
    if (len <= 1e-12f || maxDistance <= 0) return false;
    dir = direction / len;
    distance = std::min(maxDistance, kMaxRayDistance);
    return true;
}

// Bullet's ray against a convex shape stops within a tolerance that grows with the box
// (centimetres on a long street slab); for boxes the exact slab test replaces its answer.
void refineOnBox(const ColliderProxy& p, Vec3 origin, Vec3 dir, RaycastHit& h) {
    if (!p.query) return;
    auto* box = dynamic_cast<const btBoxShape*>(p.query->getCollisionShape());
    if (!box) return;
    const btTransform& t = p.query->getWorldTransform();
    const btVector3 o = t.invXform(toBt(origin));
    const btVector3 d = t.getBasis().transpose() * toBt(dir);
    const btVector3 half = box->getHalfExtentsWithMargin();
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > half[i]) return;
            continue;
        }
        float a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
        const float s = d[i] > 0 ? -1.0f : 1.0f;
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, b);
    }
    if (axis < 0 || enter < 0 || enter > leave || std::fabs(enter - h.distance) > 0.5f) return;
    btVector3 localNormal(0, 0, 0);
    localNormal[axis] = sign;
    h.distance = enter;
    h.point = origin + dir * enter;
    h.normal = fromBt((t.getBasis() * localNormal).normalized());
}

RaycastHit makeHit(ColliderProxy& p, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.point = fromBt(point);
    const float n = normal.length();
    h.normal = n > 0 ? fromBt(normal / n) : Vec3{0, 0, 0};
    h.distance = distance;
    h.collider = p.collider;
    h.object = &p.collider->object();
    return h;
}

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    QueryFilter filter;
    ClosestHit(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.accepts(p); }
};

struct AllHits : btCollisionWorld::AllHitsRayResultCallback {
    QueryFilter filter;
    AllHits(const btVector3& from, const btVector3& to, QueryFilter f) : AllHitsRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.accepts(p); }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderProxy*> found;
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.accepts(p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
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
    const btVector3 from = toBt(origin), to = toBt(origin + dir * distance);
    ClosestHit cb(from, to, QueryFilter{layerMask, triggers});
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    ColliderProxy* p = QueryFilter::proxyOf(cb.m_collisionObject);
    if (!p || !p->collider) return std::nullopt;
    RaycastHit hit = makeHit(*p, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * distance);
    refineOnBox(*p, origin, dir, hit);
    return hit;
}

std::vector<RaycastHit> PhysicsQueries::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    Vec3 dir;
    float distance = 0;
    if (!prepareRay(origin, direction, maxDistance, dir, distance)) return out;
    bringUpToDate_();
    const btVector3 from = toBt(origin), to = toBt(origin + dir * distance);
    AllHits cb(from, to, QueryFilter{layerMask, triggers});
    world_.rayTest(from, to, cb);
    std::vector<std::pair<std::uint64_t, RaycastHit>> hits;
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        ColliderProxy* p = QueryFilter::proxyOf(cb.m_collisionObjects[i]);
        if (!p || !p->collider) continue;
        RaycastHit hit = makeHit(*p, cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i], cb.m_hitFractions[i] * distance);
        refineOnBox(*p, origin, dir, hit);
        hits.emplace_back(p->serial, hit);
    }
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
    });
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

std::vector<Collider*> PhysicsQueries::overlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) const {
    std::vector<Collider*> out;
    if (!isFinite(center) || std::isnan(radius)) {
        log().error("Sphere at ({}, {}, {}) with radius {} is not a number; it touches nothing", center.x, center.y,
                    center.z, radius);
        return out;
    }
    if (radius <= 0) return out;
    bringUpToDate_();
    btSphereShape sphere(std::min(radius, kMaxRayDistance));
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
