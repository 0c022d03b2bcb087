/*
 * Casts a ray by letting the broadphase call process for the objects whose bounds it reaches;
 * process filters each one, tests its shape and records the hit. The constructor must fill the
 * cached direction, signs and length first, because Bullet's walk reads them once run starts it.
 * Boxes go through enterBox in their own frame, other shapes through Bullet's single-object ray
 * test.
 */
#include "engine/physics/detail/RayWalk.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/detail/ColliderProxy.hpp"

namespace engine {

namespace {

// Where a unit ray from `o` along `d` (both in the box's frame) enters the box of half
// extents `half`: the distance and the entered face's axis and side. Nothing when it
// misses, starts inside or meets the box only at or beyond `length`.
struct Entry {
    float distance = 0;
    int axis = -1;
    float side = 0;
};

std::optional<Entry> enterBox(const btVector3& o, const btVector3& d, const btVector3& half, float length) {
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    Entry e;
    // Each axis narrows the stretch of ray that lies between its two faces. From (-5, 0, 0) along
    // +x with half extents 1, x gives 4 to 6 while y and z set no limit, so the ray enters at 4 on
    // side -1.
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // and otherwise this axis sets no limit. Dividing here could give infinity or NaN.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > half[i]) return std::nullopt;
            continue;
        }
        float a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
        const float side = d[i] > 0 ? -1.0f : 1.0f;
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            e.axis = i;
            e.side = side;
        }
        leave = std::min(leave, b);
    }
    // A negative enter means the box is behind the start or contains it; a start exactly on the
    // entered face gives 0 and is a hit.
    if (e.axis < 0 || enter < 0 || enter > leave || enter >= length) return std::nullopt;
    e.distance = enter;
    return e;
}

}  // namespace

RayWalk::RayWalk(Vec3 origin, Vec3 dir, float distance, QueryFilter filter, std::vector<Hit>* every)
    : origin_(origin), dir_(dir), distance_(distance), filter_(filter), every_(every) {
    // The cached values the broadphase's ray walk reads, set up as Bullet's own ray test does.
    const btVector3 from = toBt(origin), to = toBt(origin + dir * distance);
    btVector3 rayDir = to - from;
    rayDir.normalize();
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a large finite inverse instead of a division by zero.
        m_rayDirectionInverse[i] = rayDir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = rayDir.dot(to - from);
}

void RayWalk::run(btBroadphaseInterface& broadphase) {
    broadphase.rayTest(toBt(origin_), toBt(origin_ + dir_ * distance_), *this);
}

bool RayWalk::process(const btBroadphaseProxy* proxy) {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    ColliderProxy* p = QueryFilter::proxyOf(o);
    if (!p || !p->collider || !filter_.accepts(*p)) return true;
    RaycastHit h;
    if (!test(*o, h)) return true;
    h.collider = p->collider;
    h.object = &p->collider->object();
    if (every_) every_->push_back({p, h});
    else if (!closest_ || h.distance < closest_->hit.distance) closest_ = Hit{p, h};
    return true;
}

bool RayWalk::test(btCollisionObject& o, RaycastHit& h) const {
    const btTransform& t = o.getWorldTransform();
    const btCollisionShape* shape = o.getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto* box = static_cast<const btBoxShape*>(shape);
        const btVector3 local = t.invXform(toBt(origin_));
        // The transpose of a rotation is its inverse, so the direction keeps unit length and the
        // distance found in the box's frame also holds in world space.
        const btVector3 localDir = t.getBasis().transpose() * toBt(dir_);
        const auto e = enterBox(local, localDir, box->getHalfExtentsWithMargin(), distance_);
        if (!e) return false;
        btVector3 normal(0, 0, 0);
        normal[e->axis] = e->side;
        h.distance = e->distance;
        h.point = origin_ + dir_ * e->distance;
        h.normal = fromBt((t.getBasis() * normal).normalized());
        return true;
    }
    const btVector3 from = toBt(origin_), to = toBt(origin_ + dir_ * distance_);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from),
                                    btTransform(btMatrix3x3::getIdentity(), to), &o, shape, t, cb);
    if (!cb.hasHit()) return false;
    const float n = cb.m_hitNormalWorld.length();
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a 40 long ray is distance 10.
    h.distance = cb.m_closestHitFraction * distance_;
    h.point = fromBt(cb.m_hitPointWorld);
    h.normal = n > 0 ? fromBt(cb.m_hitNormalWorld / n) : Vec3{0, 0, 0};
    return true;
}

}  // namespace engine
