/*
 * Keeps two Bullet worlds in step with the scene: a dynamics world that moves rigid bodies, and a
 * query world whose objects serve ray casts, overlaps and trigger pairs. Registration, edits and
 * transform changes only put records on lists; refresh works these off, bodies before colliders
 * and rebuilds after both. physicsStep then simulates, writes poses back to the transforms and
 * updates the trigger pairs. Queries run a lighter sync first unless automatic syncing is off.
 * Records removed midway leave null holes in the main lists, which compact closes before a refresh
 * walks them.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Log.hpp"
#include "engine/base/Time.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/BodyProxy.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/detail/ColliderProxy.hpp"
#include "engine/physics/detail/PhysicsQueries.hpp"
#include "engine/physics/detail/QueryFilter.hpp"
#include "engine/physics/detail/ShapeCache.hpp"

namespace engine {

namespace {

// Dynamics world: kinematic bodies and static obstacles only ever meet dynamic bodies.
constexpr int kDynamicGroup = 1 << 0;
constexpr int kKinematicGroup = 1 << 1;
constexpr int kObstacleGroup = 1 << 2;

// Query world: a pair needs a trigger and a collider that moves with a body, so static
// never meets static and solid never meets solid.
constexpr int kStaticSolid = 1 << 0;
constexpr int kStaticTrigger = 1 << 1;
constexpr int kMovingSolid = 1 << 2;
constexpr int kMovingTrigger = 1 << 3;

int queryGroup(bool moving, bool trigger) {
    if (moving) return trigger ? kMovingTrigger : kMovingSolid;
    return trigger ? kStaticTrigger : kStaticSolid;
}

// Bullet's default filter accepts a pair only when each side's mask contains the other's group, so
// these masks must stay symmetric. A static solid accepts only moving triggers, and a moving
// trigger in turn accepts static solids. A change to one case needs the matching change in the
// other.
int queryMask(int group) {
    switch (group) {
        case kStaticSolid:
            return kMovingTrigger;
        case kStaticTrigger:
            return kMovingSolid | kMovingTrigger;
        case kMovingSolid:
            return kStaticTrigger | kMovingTrigger;
        default:
            return kStaticSolid | kStaticTrigger | kMovingSolid | kMovingTrigger;
    }
}

constexpr float kPoseEpsilon = 1e-5f;

const std::string kBodyLeftOut = "its rigid body is left out";

// A quaternion and its negative describe the same rotation, so the absolute value of the dot
// product is compared with 1. The dot product is the cosine of half the angle between the two, so
// 1e-5 lets through turns of up to about half a degree.
bool samePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < kPoseEpsilon;
}

struct ShapePose {
    btTransform pose = btTransform::getIdentity();
    Vec3 scale{1, 1, 1};
    bool finite = true;
};

// The centre is scaled, then rotated, then moved: with position (5, 0, 0), no rotation, scale 2
// and centre (1, 0, 0) the shape sits at (7, 0, 0). If any part is not finite the pose stays the
// identity and `finite` is false, so callers must check it before they use the pose.
ShapePose shapePoseOf(const Transform& t, Vec3 center) {
    const Transform::WorldPose& w = t.worldPose();
    const Vec3 pos = w.position;
    const Quat rot = w.rotation;
    ShapePose s;
    s.scale = w.scale;
    const Vec3 origin = pos + rot * (s.scale * center);
    s.finite = isFinite(origin) && isFinite(rot) && isFinite(s.scale);
    if (s.finite) s.pose = toBt(origin, rot);
    return s;
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dynamicsDispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      dynamicsBroadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dynamicsDispatcher_.get(), dynamicsBroadphase_.get(),
                                                          solver_.get(), config_.get())),
      queryDispatcher_(std::make_unique<QueryDispatcher>(config_.get())),
      queryBroadphase_(std::make_unique<btDbvtBroadphase>()),
      query_(std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(), config_.get())),
      queries_(std::make_unique<PhysicsQueries>(*query_, [this] { ensureFresh(); })),
      shapes_(std::make_unique<ShapeCache>()) {
    dynamics_->setGravity(toBt(gravity_));
    // Find new pairs tree against tree once per step rather than one query per moved object:
    // with many moving objects this scales much better.
    dynamicsBroadphase_->m_deferedcollide = true;
    queryBroadphase_->m_deferedcollide = true;
    // Static objects are refreshed by hand when code moves them; the query world's objects too.
    dynamics_->setForceUpdateAllAabbs(false);
    query_->setForceUpdateAllAabbs(false);
}

namespace {
// Bullet removes an object's pairs by walking every pair; dropping all pairs first makes
// tearing down a big world linear.
void dropAllPairs(btCollisionWorld& world) {
    btOverlappingPairCache* cache = world.getPairCache();
    // Takes pairs from the end of the array until none is left, reading the count anew each time
    // because every removal shrinks the array.
    while (cache->getNumOverlappingPairs() > 0) {
        const btBroadphasePair& p = cache->getOverlappingPairArray()[cache->getNumOverlappingPairs() - 1];
        cache->removeOverlappingPair(p.m_pProxy0, p.m_pProxy1, world.getDispatcher());
    }
}
}  // namespace

// Pairs go first, then each collider's Bullet objects, then the bodies, and only then the records
// that own them. Components can outlive this world, so their proxy_ and world_ are cleared;
// otherwise a collider's destructor would call back into a world that is gone.
PhysicsWorld::~PhysicsWorld() {
    triggers_.clear();
    dropAllPairs(*query_);
    dropAllPairs(*dynamics_);
    for (auto& c : colliders_)
        if (c) {
            unbuildCollider(*c);
            c->collider->proxy_ = nullptr;
            c->collider->world_ = nullptr;
        }
    for (auto& b : bodies_)
        if (b) {
            takeOut(*b);
            b->rb->proxy_ = nullptr;
            b->rb->world_ = nullptr;
        }
    colliders_.clear();
    bodies_.clear();
}

void PhysicsWorld::setGravity(Vec3 g) {
    // A bad vector is refused as a whole, so gravity_ and Bullet's own copy stay equal and finite.
    if (!isFinite(g)) {
        log().error("Gravity ({}, {}, {}) is not a number; kept the old one", g.x, g.y, g.z);
        return;
    }
    gravity_ = g;
    dynamics_->setGravity(toBt(g));
}

// ---- registration -------------------------------------------------------------------------

namespace {
// A record from `spares` (emptied when it was removed), or a new one.
template <typename Proxy>
std::unique_ptr<Proxy> reuse(std::vector<std::unique_ptr<Proxy>>& spares) {
    if (spares.empty()) return std::make_unique<Proxy>();
    std::unique_ptr<Proxy> p = std::move(spares.back());
    spares.pop_back();
    return p;
}
}  // namespace

// Only registers and queues; the Bullet objects are built when the queue is next synced. A
// collider that already has a record, here or in another world, is left alone, so a repeated call
// does nothing.
void PhysicsWorld::addCollider(Collider& c) {
    if (c.proxy_) return;
    std::unique_ptr<ColliderProxy> p = reuse(spareColliders_);
    p->collider = &c;
    p->self = &c;
    p->object = &c.object();
    p->transform = &c.transform();
    // Each registration takes a new serial, so a collider that is disabled and enabled again
    // counts as a new one in the trigger pairs. The serial also orders the two sides of a pair.
    p->serial = nextSerial_++;
    p->slot = colliders_.size();
    c.proxy_ = p.get();
    c.world_ = this;
    watchOf(c.transform()).colliders.push_back(p.get());
    queue(*p);
    colliders_.push_back(std::move(p));
}

// Every pointer to the record has to go before it is emptied: from its body, from the pending list
// and from the watch on its transform. The record then moves to the spares and its slot stays
// null, so the slots of the others remain right until compact runs.
void PhysicsWorld::removeCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p || c.world_ != this) return;
    unbuildCollider(*p);
    p->attachTo(nullptr);
    if (p->queued) std::erase(pendingColliders_, p);
    unwatch(c.transform(), p, nullptr);
    c.proxy_ = nullptr;
    c.world_ = nullptr;
    std::unique_ptr<ColliderProxy> spare = std::move(colliders_[p->slot]);
    *spare = ColliderProxy{};
    spareColliders_.push_back(std::move(spare));
    holes_ = true;
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.proxy_) return;
    std::unique_ptr<BodyProxy> b = reuse(spareBodies_);
    b->rb = &rb;
    // A reused record keeps the number it had; only a new one takes the next, so no two records
    // share a number.
    if (b->id == kNoBody) b->id = ++bodyRecords_;
    b->transform = &rb.transform();
    b->slot = bodies_.size();
    rb.proxy_ = b.get();
    rb.world_ = this;
    watchOf(rb.transform()).bodies.push_back(b.get());
    queue(*b);
    markRebuild(*b);
    // Forces given before the body joined are already stored in it, so it is listed for them now.
    if (rb.pending_.any) forcesAdded(rb);
    bodies_.push_back(std::move(b));
    // Colliders below may have been static or have followed a body further up; this one can now be
    // the nearest.
    reattachUnder(rb.object());
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b || rb.world_ != this) return;
    // These colliders are in the body's compound shape or ride along as triggers. The link is cut
    // here, before the record is emptied, and needsRebuild makes the next sync build each anew for
    // whichever body it finds then. With childIndex at -1, unbuilding them later does not touch
    // this body.
    for (ColliderProxy* c : b->colliders) {
        c->body = nullptr;
        if (c->query) c->query->setUserIndex(kNoBody);
        c->childIndex = -1;
        c->needsRebuild = true;
    }
    b->colliders.clear();
    // Colliders that moved with it look for their body again: an ancestor's, or none.
    while (!b->owned.empty()) {
        ColliderProxy* c = b->owned.back();
        c->attachTo(nullptr);
        c->needsAttach = true;
        queue(*c);
    }
    // Leaves the simulation while b->kinematic still tells which kind it was, since takeOut counts
    // by it. The pending lists follow, because a pointer left in one would make the next sync work
    // on an emptied record.
    takeOut(*b);
    if (b->queued) std::erase(pendingBodies_, b);
    if (b->forcesQueued) std::erase(forced_, b);
    if (b->rebuildListed) std::erase(rebuilds_, b);
    unwatch(rb.transform(), nullptr, b);
    // A body that leaves the world loses its speed and stored forces, so enabling it again starts
    // it from rest.
    rb.velocity_ = {0, 0, 0};
    rb.angularVelocity_ = {0, 0, 0};
    rb.pending_ = {};
    rb.proxy_ = nullptr;
    rb.world_ = nullptr;
    std::unique_ptr<BodyProxy> spare = std::move(bodies_[b->slot]);
    // The number, the parked flag and the two lists are saved around the reset below, which would
    // otherwise clear them.
    spare->body.reset();  // before the shape it refers to
    // Emptied for the next body, its lists keeping their storage.
    std::vector<ColliderProxy*> colliders = std::move(spare->colliders), owned = std::move(spare->owned);
    colliders.clear();
    owned.clear();
    const int id = spare->id;
    // Still in the list of parked kinematic bodies, the emptied record is dropped from it at
    // the next step (it holds no body), and if reused by then, it is not listed twice.
    const bool parkedListed = spare->parkedListed;
    *spare = BodyProxy{};
    spare->id = id;
    spare->parkedListed = parkedListed;
    spare->colliders = std::move(colliders);
    spare->owned = std::move(owned);
    spareBodies_.push_back(std::move(spare));
    holes_ = true;
}

void PhysicsWorld::settingsEdited(Collider& c) {
    if (c.world_ != this || !c.proxy_) return;
    c.proxy_->settingsEdited = true;
    queue(*c.proxy_);
}

void PhysicsWorld::settingsEdited(Rigidbody& rb) {
    if (rb.world_ != this || !rb.proxy_) return;
    rb.proxy_->settingsEdited = true;
    queue(*rb.proxy_);
}

// Lists a body once however many forces it gets before the next step; the amounts add up in the
// component itself.
void PhysicsWorld::forcesAdded(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (rb.world_ != this || !b || b->forcesQueued) return;
    b->forcesQueued = true;
    forced_.push_back(b);
}

// Goes through the whole subtree, including parts under another body. Those find the same nearest
// body again when they sync, so visiting them costs a check and changes nothing.
void PhysicsWorld::reattachUnder(SceneObject& root) {
    for (auto& comp : root.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this && c->proxy_) {
            c->proxy_->needsAttach = true;
            queue(*c->proxy_);
        }
    for (auto& child : root.children()) reattachUnder(*child);
}

// ---- watching transforms --------------------------------------------------------------------

PhysicsWorld::Watch& PhysicsWorld::watchOf(Transform& t) {
    auto found = watches_.find(&t);
    if (found == watches_.end()) {
        if (spareWatches_.empty()) {
            found = watches_.try_emplace(&t).first;
        } else {
            // The map node of a transform no longer watched is given the new key and put back,
            // which saves an allocation. Its lists were cleared when it became a spare.
            auto node = std::move(spareWatches_.back());
            spareWatches_.pop_back();
            node.key() = &t;
            found = watches_.insert(std::move(node)).position;
        }
    }
    Watch& w = found->second;
    // True for a new or reused node, and also for one that was unwatched and not yet collected,
    // which comes back into use here.
    if (w.transform != &t) {
        w.transform = &t;
        t.watch(this, &w);
    }
    return w;
}

void PhysicsWorld::unwatch(Transform& t, const ColliderProxy* c, const BodyProxy* b) {
    auto it = watches_.find(&t);
    if (it == watches_.end()) return;
    Watch& w = it->second;
    w.colliders.erase(c);
    w.bodies.erase(b);
    if (!w.colliders.empty() || !w.bodies.empty()) return;
    // The transform's watcher is cleared only while it is still this world, so another watcher set
    // since then stays.
    if (t.watcher() == this) t.watch(nullptr);
    w.transform = nullptr;
    // The node cannot go yet, since moved_ may still point to it. The null transform marks it as
    // dead, and collectMoved releases it once moved_ has been worked off.
    unwatched_.push_back(&t);
}

// The tag handed over in watchOf is the Watch itself, so a move needs no map lookup. Map nodes
// keep their address, which keeps the pointer valid as other transforms come and go.
void PhysicsWorld::transformChanged(Transform& t) { moved_.push_back(static_cast<Watch*>(t.watchTag())); }

// The flag keeps a record from being listed twice, and removal relies on it to know whether the
// list has to be searched.
void PhysicsWorld::queue(ColliderProxy& c) {
    if (c.queued) return;
    c.queued = true;
    pendingColliders_.push_back(&c);
}

// needsRebuild says the work is due, rebuildListed that the record is in the list. They are
// separate so that a body marked several times before a refresh is still rebuilt once.
void PhysicsWorld::markRebuild(BodyProxy& b) {
    b.needsRebuild = true;
    if (b.rebuildListed) return;
    b.rebuildListed = true;
    rebuilds_.push_back(&b);
}

void PhysicsWorld::queue(BodyProxy& b) {
    if (b.queued) return;
    b.queued = true;
    pendingBodies_.push_back(&b);
}

// Closes the gaps that removals left. The order of the rest is kept, so slots still sort records
// by registration: slots 0, 2 and 3 become 0, 1 and 2.
void PhysicsWorld::compact() {
    if (!holes_) return;
    std::erase(colliders_, nullptr);
    std::erase(bodies_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot = i;
    holes_ = false;
}

bool PhysicsWorld::contains(const Collider& c) {
    ensureFresh();
    return c.world_ == this && c.proxy_ && c.proxy_->built;
}

bool PhysicsWorld::contains(const Rigidbody& rb) {
    ensureFresh();
    return rb.world_ == this && rb.proxy_ && rb.proxy_->built;
}

int PhysicsWorld::colliderCount() {
    ensureFresh();
    int n = 0;
    for (auto& c : colliders_) n += c && c->built;
    return n;
}

// ---- syncing the scene in -------------------------------------------------------------------

void PhysicsWorld::syncTransforms() { refresh(false, 0); }

// The light sync before queries. It brings colliders up to date, but leaves body rebuilds, the
// placing of kinematic bodies and stored forces to the next refresh. With autoSync_ off, queries
// see the state of the last explicit sync or step.
void PhysicsWorld::ensureFresh() {
    if (!autoSync_) return;
    collectMoved();
    syncQueued();
}

// compact comes first because sorting relies on slots and placeKinematicBodies reads bodies_
// without a null check. Rebuilds wait until all colliders are synced, so a body that gained ten
// colliders is rebuilt once. Kinematic bodies are placed after that, when the number of dynamic
// bodies is known, and forces come last because they need the finished Bullet bodies.
void PhysicsWorld::refresh(bool forStep, float dt) {
    compact();
    collectMoved();
    syncQueued();
    // In registration order, as Bullet's results depend on the order bodies joined it.
    std::sort(rebuilds_.begin(), rebuilds_.end(),
              [](const BodyProxy* x, const BodyProxy* y) { return x->slot < y->slot; });
    for (BodyProxy* b : rebuilds_) {
        b->rebuildListed = false;
        if (b->needsRebuild) rebuildBody(*b);
    }
    rebuilds_.clear();
    placeKinematicBodies();
    // A plain sync leaves the list as it is, so forces wait for a real step.
    if (forStep) {
        for (BodyProxy* b : forced_) {
            b->forcesQueued = false;
            applyForces(*b, dt);
        }
        forced_.clear();
    }
}

void PhysicsWorld::collectMoved() {
    for (Watch* w : moved_) {
        if (!w->transform) continue;  // no longer watched; it may be gone
        w->transform->acknowledge();
        w->bodies.forEach([this](BodyProxy* b) { queue(*b); });
        w->colliders.forEach([this](ColliderProxy* c) { queue(*c); });
    }
    moved_.clear();
    for (const Transform* t : unwatched_)
        if (auto it = watches_.find(t); it != watches_.end() && !it->second.transform) {
            // The record's node is kept, emptied, for the next transform watched.
            auto node = watches_.extract(it);
            node.mapped().colliders.clear();
            node.mapped().bodies.clear();
            spareWatches_.push_back(std::move(node));
        }
    unwatched_.clear();
}

void PhysicsWorld::syncQueued() {
    // Bodies first: whether a body is left out decides whether its colliders are built.
    // Syncing a body may queue colliders, never bodies.
    for (BodyProxy* b : pendingBodies_) {
        b->queued = false;
        syncBody(*b);
    }
    pendingBodies_.clear();
    // Walked by index, with the size read each time, so the loop stays valid if the list grows
    // while a collider syncs.
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
        ColliderProxy* c = pendingColliders_[i];
        c->queued = false;
        syncCollider(*c);
    }
    pendingColliders_.clear();
}

// Only the nearest enabled body counts. If that one is not in this world the collider is treated
// as static, without looking further up.
BodyProxy* PhysicsWorld::resolveBody(const Collider& c) const {
    Rigidbody* rb = c.attachedRigidbody();
    return rb && rb->world_ == this ? rb->proxy_ : nullptr;
}

// An empty text means the body is fine. An unchanged text returns at once, so an error is logged
// when it appears or changes, not at every sync. Both directions mark a rebuild: for a broken body
// it confirms that it is out, for a mended one it makes the new Bullet body.
void PhysicsWorld::setBodyProblem(BodyProxy& b, std::string_view problem) {
    if (problem == b.problem) return;
    if (!problem.empty()) {
        log().error("Rigidbody of \"{}\" is left out of physics: {}", b.rb->object().path(), problem);
        takeOut(b);
        b.built = false;
    }
    b.problem = problem;
    markRebuild(b);
    // Its colliders follow it out of the world, or back in.
    for (ColliderProxy* c : b.owned) {
        c->needsRebuild = true;
        queue(*c);
    }
}

void PhysicsWorld::setColliderProblem(ColliderProxy& c, const std::string& problem, bool report) {
    if (problem == c.problem) return;
    if (report && !problem.empty())
        log().error("{} of \"{}\" is left out of physics: {}", c.collider->typeName(), c.collider->object().path(),
                    problem);
    c.problem = problem;
}

void PhysicsWorld::readSettings(BodyProxy& b) {
    if (!b.settingsEdited) return;
    b.settingsEdited = false;
    const Rigidbody& rb = *b.rb;
    b.settings = {rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic};
}

// Brings pose and settings over from the scene. Pose errors are kept in badPose because the pose
// is read only when the version changes; without it, an edit of the mass would make a body with a
// broken pose look mended.
void PhysicsWorld::syncBody(BodyProxy& b) {
    readSettings(b);
    const BodyProxy::Settings& rb = b.settings;
    const Transform& t = *b.transform;
    const unsigned long v = t.version();
    const bool moved = v != b.version;
    if (moved) {
        const Transform::WorldPose& w = t.worldPose();
        const Vec3 p = w.position;
        const Quat q = w.rotation;
        b.badPose = !isFinite(p) || !isFinite(q);
        if (!b.badPose) b.pose = toBt(p, q);
        b.version = v;
    }
    // The reason is only put into words while there is one.
    if (b.badPose) setBodyProblem(b, "its position or rotation is not a number");
    else if (!std::isfinite(rb.mass)) setBodyProblem(b, "its mass is not a number");
    else if (!rb.isKinematic && rb.mass <= 0)
        setBodyProblem(b, fmt::format("its mass is {}; a body that is not kinematic needs a mass above zero", rb.mass));
    else if (!b.problem.empty()) setBodyProblem(b, {});
    if (!b.problem.empty()) return;

    if (b.built && (rb.isKinematic != b.kinematic || rb.mass != b.mass)) markRebuild(b);
    // A body still to be built takes its pose and settings in rebuildBody, so there is nothing to
    // update here.
    if (!b.built || b.needsRebuild) return;
    updateBodyProps(b, false);
    if (!moved) return;
    if (b.kinematic && !b.inWorld) {
        // Out of the simulation its Bullet body takes the pose at the step, with its velocity.
        listParked(b, true);
        return;
    }
    // Kinematic: Bullet derives its velocity from the move. Dynamic: code teleported it.
    b.body->setWorldTransform(b.pose);
    // For a dynamic body the interpolation pose jumps along, and the body is woken in case it
    // slept. A kinematic body's is left alone, because Bullet measures its velocity from that pose
    // to the new one.
    if (!b.kinematic) {
        b.body->setInterpolationWorldTransform(b.pose);
        b.body->activate(true);
    }
}

// Passes on only what differs from the values last applied. `force` is for a fresh Bullet body,
// which has none of them even where the record's copies already match the settings.
void PhysicsWorld::updateBodyProps(BodyProxy& b, bool force) {
    const BodyProxy::Settings& rb = b.settings;
    if (force || rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        int flags = b.body->getFlags();
        if (b.gravity) {
            // The flag matters beyond this call: Bullet gives its world gravity to a dynamic body
            // without it when the body is added, so rebuildBody calls this before addRigidBody.
            b.body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
            b.body->setGravity(toBt(gravity_));
        } else {
            b.body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            b.body->setGravity(btVector3(0, 0, 0));
        }
        if (!b.kinematic) b.body->activate(true);
    }
    if (force || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        // Bullet's damping lies between 0 and 1: a drag of 3 acts as 1, a negative one or one that
        // is not finite as 0.
        const float lin = std::isfinite(b.drag) ? std::clamp(b.drag, 0.0f, 1.0f) : 0.0f;
        const float ang = std::isfinite(b.angularDrag) ? std::clamp(b.angularDrag, 0.0f, 1.0f) : 0.0f;
        b.body->setDamping(lin, ang);
    }
}

// Decides between nothing, a move and a full rebuild. The attached body must have been synced
// already, since both its problem and its pose are read here.
void PhysicsWorld::syncCollider(ColliderProxy& c) {
    Collider& col = *c.collider;
    const Transform& t = *c.transform;
    const unsigned long v = t.version();
    // The collider's own settings are read only after an edit: a plain move reads none.
    const bool edited = std::exchange(c.settingsEdited, false);
    const Vec3 center = edited ? col.shapeCenter() : c.center;
    const bool centerMoved = center != c.center;
    const bool moved = v != c.version || centerMoved;
    // The nearest body changes only when bodies come and go or the hierarchy changes.
    const bool reattach = c.needsAttach || t.lineage() != c.lineage;
    if (reattach) {
        c.attachTo(resolveBody(col));
        c.needsAttach = false;
        c.lineage = t.lineage();
    }
    BodyProxy* target = c.attached;

    // A collider that could not be built is not tried at every sync, only after a move, a new
    // body, an edit of its shape or trigger flag, or an explicit mark. The last case takes a built
    // collider out when its body has been left out.
    bool rebuild = c.needsRebuild || (edited && (col.isTrigger != c.trigger || col.shapeChanged())) ||
                   (reattach && target != c.body) || (!c.built && (moved || reattach)) ||
                   (c.built && target && !target->problem.empty());
    ShapePose sp;
    if (moved || rebuild) sp = shapePoseOf(t, center);
    // A shape has the scale built in, so a new scale needs a new shape, while a new position or
    // rotation can be set on the existing objects.
    if (moved && (!sp.finite || sp.scale != c.scale)) rebuild = true;
    c.version = v;
    c.center = center;
    if (rebuild) {
        buildCollider(c, target, sp.pose, sp.scale, sp.finite);
        return;
    }
    if (!moved || !c.built) return;

    c.query->setWorldTransform(sp.pose);
    query_->updateSingleAabb(c.query.get());
    if (c.obstacle) {
        c.obstacle->setWorldTransform(sp.pose);
        dynamics_->updateSingleAabb(c.obstacle.get());
    }
    // A collider on its body's own object keeps its place in the body while its centre stays.
    if (c.body && !(c.onBodyObject && !centerMoved)) {
        // The pose as seen from the body. With the body at (10, 0, 0) and the collider at (12, 0,
        // 0), both unrotated, it is (2, 0, 0), and it stays so while the two move together, so the
        // compound is not touched.
        const btTransform local = c.body->pose.inverse() * sp.pose;
        if (!samePose(local, c.localToBody)) {
            c.localToBody = local;
            BodyProxy& b = *c.body;
            // When a rebuild is due, storing localToBody is enough, as rebuildBody reads it for
            // each child.
            if (c.childIndex >= 0 && b.built && !b.needsRebuild) {
                b.compound->updateChildTransform(c.childIndex, local, true);
                if (b.inWorld) dynamics_->updateSingleAabb(b.body.get());
            }
        }
    }
}

void PhysicsWorld::buildCollider(ColliderProxy& c, BodyProxy* target, const btTransform& pose, Vec3 scale,
                                 bool finite) {
    Collider& col = *c.collider;
    // The old objects go first in every case, so a collider that fails below is out of both
    // worlds, not left there with its former shape.
    unbuildCollider(c);
    c.needsRebuild = false;
    c.trigger = col.isTrigger;
    c.scale = scale;
    // Recorded even if the build fails, so the same bad data is not seen as a change, and tried
    // again, at each later sync.
    col.markShapeBuilt();
    if (!finite) {
        // A body with the same broken pose has said so already.
        setColliderProblem(c, "its position, rotation or scale is not a number", !(target && target->badPose));
        return;
    }
    std::string error;
    auto shape = col.createShape(scale, error);
    if (!shape) {
        setColliderProblem(c, error, true);
        return;
    }
    if (target && !target->problem.empty()) {
        setColliderProblem(c, kBodyLeftOut, false);  // the body's own line says why
        return;
    }
    setColliderProblem(c, "", false);
    c.shape = shapes_->share(std::move(shape));
    c.body = target;

    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape.get());
    obj->setWorldTransform(pose);
    // The way back from a Bullet object to its record, which collectOverlappingPairs needs.
    obj->setUserPointer(&c);
    obj->setUserIndex(target ? target->id : kNoBody);
    int flags = target ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Query objects never update their own bounds; syncing does it when they move.
    obj->setActivationState(ISLAND_SLEEPING);
    const int group = queryGroup(target != nullptr, c.trigger);
    query_->addCollisionObject(obj.get(), group, queryMask(group));
    c.query = std::move(obj);

    // Only static solids stand in the dynamics world by themselves. Those of a body are part of
    // its compound, and triggers never push anything.
    if (!target && !c.trigger) {
        auto obstacle = std::make_unique<btCollisionObject>();
        obstacle->setCollisionShape(c.shape.get());
        obstacle->setWorldTransform(pose);
        obstacle->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        obstacle->setActivationState(ISLAND_SLEEPING);
        dynamics_->addCollisionObject(obstacle.get(), kObstacleGroup, kDynamicGroup);
        c.obstacle = std::move(obstacle);
    }
    c.onBodyObject = target && target->transform == c.transform;
    if (target) {
        target->colliders.push_back(&c);
        c.localToBody = target->pose.inverse() * pose;
        // Triggers are not part of the compound, so adding one needs no new body.
        if (!c.trigger) markRebuild(*target);
    }
    c.built = true;
    ++builtSinceBalance_;
}

// Also works on a collider that is partly built or not built at all, as each part is checked. The
// shape is released last because the query object, the obstacle and the compound all hold plain
// pointers to it.
void PhysicsWorld::unbuildCollider(ColliderProxy& c) {
    if (c.body) {
        BodyProxy& b = *c.body;
        std::erase(b.colliders, &c);
        // The body's compound shape refers to this shape: take the body out until it is rebuilt.
        if (c.childIndex >= 0) {
            takeOut(b);
            markRebuild(b);
        }
        c.body = nullptr;
        c.childIndex = -1;
    }
    if (c.query) {
        query_->removeCollisionObject(c.query.get());
        c.query.reset();
    }
    if (c.obstacle) {
        dynamics_->removeCollisionObject(c.obstacle.get());
        c.obstacle.reset();
    }
    c.shape.reset();
    c.built = false;
}

void PhysicsWorld::takeOut(BodyProxy& b) {
    if (!b.inWorld) return;
    dynamics_->removeRigidBody(b.body.get());
    b.inWorld = false;
    // b.kinematic must still be the value the body joined with, or the count of dynamic bodies
    // goes wrong and kinematic ones are placed by it.
    if (!b.kinematic) --simulatedDynamic_;
    else listParked(b, false);  // its velocity from now on is the world's to keep
}

// Makes a new Bullet body and compound from the current settings and the colliders that belong to
// it. A body with a problem is only taken out, and comes back through the rebuild marked when the
// problem clears.
void PhysicsWorld::rebuildBody(BodyProxy& b) {
    b.needsRebuild = false;
    if (!b.problem.empty()) {
        takeOut(b);
        b.built = false;
        return;
    }
    readSettings(b);
    Rigidbody& rb = *b.rb;
    Vec3 linear = rb.velocity_, angular = rb.angularVelocity_;
    // While a dynamic Bullet body exists it holds the true velocity, so a rebuild in mid-flight,
    // say after a collider was added, goes on at the same speed. Otherwise the values stored in
    // the component are used.
    if (b.holdsDynamic()) {
        linear = fromBt(b.body->getLinearVelocity());
        angular = fromBt(b.body->getAngularVelocity());
    }
    // Before b.kinematic is overwritten, since takeOut uses the old value to decide which count or
    // list to change.
    takeOut(b);
    b.kinematic = b.settings.isKinematic;
    b.mass = b.settings.mass;
    if (b.kinematic) {
        rb.velocity_ = rb.angularVelocity_ = Vec3{0, 0, 0};
        kinematicRebuilt_ = true;
    }

    auto compound = std::make_unique<btCompoundShape>();
    for (ColliderProxy* c : b.colliders) {
        // Triggers and colliders without a shape get -1, so the others number 0, 1, 2 in the order
        // they join the compound, which is the index updateChildTransform expects later.
        if (c->trigger || !c->shape) {
            c->childIndex = -1;
            continue;
        }
        c->childIndex = compound->getNumChildShapes();
        compound->addChildShape(c->localToBody, c->shape.get());
    }
    const bool solid = compound->getNumChildShapes() > 0;
    const float mass = b.kinematic ? 0.0f : b.mass;
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (solid) compound->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(1, 1, 1) * (mass / 6);  // a unit cube's, for a body of triggers only
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(b.pose);
    body->setInterpolationWorldTransform(b.pose);
    if (b.kinematic) {
        // Bullet marks a body with mass 0 as static when it is made, so that flag is swapped for
        // the kinematic one. Sleeping is turned off because a sleeping kinematic body's moves
        // would not be followed.
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setLinearVelocity(toBt(linear));
        body->setAngularVelocity(toBt(angular));
    }
    b.body = std::move(body);  // the old body goes before the old compound it used
    b.compound = std::move(compound);
    b.built = true;
    updateBodyProps(b, true);

    b.solid = solid;
    // Kinematic bodies join the simulation only while there is a dynamic body to push.
    if (b.kinematic) return;
    // A body without solid shapes gets an empty mask: it still falls and takes forces, but
    // collides with nothing.
    dynamics_->addRigidBody(b.body.get(), kDynamicGroup,
                            solid ? (kDynamicGroup | kKinematicGroup | kObstacleGroup) : 0);
    b.inWorld = true;
    ++simulatedDynamic_;
}

void PhysicsWorld::placeKinematicBodies() {
    const bool wanted = simulatedDynamic_ > 0;
    // Leaves without walking the bodies unless the first dynamic body came, the last one went, or
    // a kinematic body was rebuilt and has to be placed again.
    if (wanted == kinematicInWorld_ && !kinematicRebuilt_) return;
    kinematicInWorld_ = wanted;
    kinematicRebuilt_ = false;
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        if (!b.built || !b.kinematic) continue;
        const bool in = wanted && b.solid;
        if (in && !b.inWorld) {
            // While parked, a body takes its new pose only in trackParkedKinematics, so its Bullet
            // pose may be behind here.
            b.body->setWorldTransform(b.pose);
            dynamics_->addRigidBody(b.body.get(), kKinematicGroup, kDynamicGroup);
            b.inWorld = true;
        } else if (!in && b.inWorld) {
            takeOut(b);
        }
    }
}

// The flag is merged, not replaced: a body listed for leaving the world and then moved, or the
// other way round, counts as moved.
void PhysicsWorld::listParked(BodyProxy& b, bool moved) {
    b.parkedMoved = b.parkedMoved || moved;
    if (b.parkedListed) return;
    b.parkedListed = true;
    parked_.push_back(&b);
}

void PhysicsWorld::trackParkedKinematics(float dt) {
    // Bullet derives a kinematic body's velocity from its moves only inside the simulation,
    // so out of it the world does the same for the bodies that moved. One that did not move
    // since its last save keeps the velocity that save left, which is zero.
    size_t kept = 0;
    for (BodyProxy* b : parked_) {
        const bool moved = std::exchange(b->parkedMoved, false);
        if (!b->built || !b->kinematic || b->inWorld) {
            b->parkedListed = false;
            continue;
        }
        if (moved) b->body->setWorldTransform(b->pose);
        // The velocity is the way from the last saved pose to the present one over dt: 0.1 units
        // in a step of 0.02 seconds gives 5 units per second.
        b->body->saveKinematicState(dt);
        // A body that moved stays listed one step more, for the save after its last move.
        if (moved) parked_[kept++] = b;
        else b->parkedListed = false;
    }
    parked_.resize(kept);
}

// ---- stepping -------------------------------------------------------------------------------

void PhysicsWorld::applyForces(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.rb;
    // Taken out and cleared before the test, so forces on a body that is not simulated are dropped
    // and do not strike later all at once.
    Rigidbody::PendingForces f = std::exchange(rb.pending_, {});
    if (!f.any || !b.simulatesDynamic()) return;
    btRigidBody& body = *b.body;
    // Acceleration is turned into force by the mass: 3 on a mass of 2 adds a force of 6. An
    // impulse is divided by the mass, so 4 changes the speed by 2, while velocityChange is added
    // as it is.
    body.applyCentralForce(toBt(f.force + f.acceleration * rb.mass.get()));
    body.applyCentralImpulse(toBt(f.impulse));
    body.setLinearVelocity(body.getLinearVelocity() + toBt(f.velocityChange));
    body.applyTorque(toBt(f.torque));
    body.applyTorqueImpulse(toBt(f.torqueImpulse));
    // Angular acceleration is turned into a change of velocity directly, which needs no inertia: 2
    // over a step of 0.02 adds 0.04.
    body.setAngularVelocity(body.getAngularVelocity() + toBt(f.angularVelocityChange + f.angularAcceleration * dt));
    body.activate(true);
}

void PhysicsWorld::writeBack() {
    if (simulatedDynamic_ == 0) return;  // the simulation moved nothing
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        // A sleeping body has not moved, so its transform is not written and nothing that depends
        // on it is touched.
        if (!b.simulatesDynamic() || !b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        const Vec3 p = fromBt(t.getOrigin());
        const Quat q = fromBt(t.getRotation());
        if (!isFinite(p) || !isFinite(q)) {
            setBodyProblem(b, "the simulation moved it out of range");
            continue;
        }
        Transform& tr = *b.transform;
        tr.setPosition(p);
        tr.setRotation(q);
        // Stored before the colliders sync, since they are measured against b.pose. The version
        // taken after both writes tells the next syncBody that this pose is already known;
        // otherwise each step would look like a teleport and keep the body awake.
        b.pose = t;
        b.version = tr.version();
        // Its colliders moved with it; a rebuild may change the list, so walk a copy.
        attachedScratch_.assign(b.colliders.begin(), b.colliders.end());
        for (ColliderProxy* c : attachedScratch_) syncCollider(*c);
    }
}

void PhysicsWorld::collectOverlappingPairs() {
    pairsScratch_.clear();
    const int n = queryDispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = queryDispatcher_->getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet keeps contact points that are still slightly apart, with a positive distance.
        // Only a distance of zero or less counts as touching.
        for (int j = 0; j < m->getNumContacts() && !touching; ++j) touching = m->getContactPoint(j).getDistance() <= 0;
        if (!touching) continue;
        ColliderProxy* a = QueryFilter::proxyOf(m->getBody0());
        ColliderProxy* b = QueryFilter::proxyOf(m->getBody1());
        if (!a || !b || !a->collider || !b->collider) continue;
        // A check on the records themselves, in addition to the group masks: one side must be a
        // trigger and one must belong to a body.
        if (!(a->trigger || b->trigger) || !(a->body || b->body)) continue;
        // With the lower serial first, a pair looks the same in each step whichever way round
        // Bullet reports it.
        if (a->serial > b->serial) std::swap(a, b);
        pairsScratch_.push_back({a->serial, b->serial, a->self, b->self, a->object, b->object});
    }
}

void PhysicsWorld::physicsStep(const Time& time) {
    const float fixedDelta = time.fixedDeltaTime;
    refresh(true, fixedDelta);
    // A step of zero length is not simulated, and kinematic velocities would be divided by zero.
    // Synced changes still reach the trigger pairs below.
    if (fixedDelta > 0) {
        trackParkedKinematics(fixedDelta);
        // With no substeps allowed, Bullet advances exactly once by the length given and does not
        // split it or carry time over.
        dynamics_->stepSimulation(fixedDelta, 0, fixedDelta);
    }
    writeBack();
    // The query world's objects never update their own bounds (syncing does it as they
    // move), so its per-object bounds pass is skipped: pairs, then contacts.
    query_->computeOverlappingPairs();
    queryDispatcher_->dispatchAllCollisionPairs(query_->getPairCache(), query_->getDispatchInfo(),
                                                queryDispatcher_.get());
    balanceBroadphase();
    collectOverlappingPairs();
    triggers_.update(pairsScratch_);
}

void PhysicsWorld::balanceBroadphase() {
    // Many colliders joined (a scene load): once the still ones have settled into the
    // broadphase's fixed tree, rebuild its trees balanced. Insertion one by one leaves them
    // lopsided, which makes every later query slower.
    constexpr int kBulk = 256;
    // Both tests must hold: 300 new colliders among 1000 qualify, as 1200 is at least 1000, but
    // among 2000 they do not. The count is kept until it qualifies, so smaller additions add up.
    if (builtSinceBalance_ >= kBulk && static_cast<size_t>(builtSinceBalance_) * 4 >= colliders_.size()) {
        builtSinceBalance_ = 0;
        stepsToBalance_ = 3;
    }
    // The count of 3 drops to 2 in the same call, so the trees are rebuilt two steps later.
    // Another large batch in between starts the count again.
    if (stepsToBalance_ > 0 && --stepsToBalance_ == 0) {
        queryBroadphase_->optimize();
        dynamicsBroadphase_->optimize();
        stepsToBalance_ = -1;
    }
}

// ---- queries --------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                QueryTriggers triggers) {
    return queries_->raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) {
    return queries_->raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    return queries_->overlapSphere(center, radius, layerMask, triggers);
}

}  // namespace engine
