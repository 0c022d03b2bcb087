#pragma once
// The physics world of a running game, stepped by the frame loop's fixed steps.
//
// Two Bullet worlds work side by side: the dynamics world simulates rigid bodies against
// solid static colliders, and the query world holds one object per collider, at its
// current pose, for trigger contacts and ray casts. Each step syncs in what code moved
// (objects with or without bodies, children of moved parents), steps the simulation once,
// writes dynamic bodies back to their objects, then reports trigger contacts.
//
// Only what changed is synced: registered transforms report their first change to the
// world, and colliders and bodies report edits of their settings (trigger flag, shape,
// mass...), so a step or a query costs what moved or was edited, not the whole scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/FirstInline.hpp"
#include "engine/core/RuntimeService.hpp"
#include "engine/math/Types.hpp"
#include "engine/object/Transform.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/physics/TriggerContacts.hpp"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionWorld;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;
struct ColliderProxy;
struct BodyProxy;
class PhysicsQueries;
class ShapeCache;

class PhysicsWorld : public RuntimeService, private TransformWatcher {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physicsStep(const Time& time) override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    // Closest hit within maxDistance; a collider that contains the ray's start is not
    // reported. The direction need not be unit length.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      int layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Use);
    // Every hit, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       int layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Use);
    // Colliders touching the sphere, in registration order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Use);

    // Brings the world up to date with the scene now, settings included. Queries sync the
    // poses of what moved first unless automatic syncing is off; then they see the world as
    // the last step left it.
    void syncTransforms();
    bool autoSyncTransforms() const { return autoSync_; }
    void setAutoSyncTransforms(bool on) { autoSync_ = on; }

    // True when the collider is registered and built into the world (not left out).
    bool contains(const Collider& c);
    // True when the body is registered and built (not left out).
    bool contains(const Rigidbody& rb);
    // Colliders registered and built into the world.
    int colliderCount();
    // Trigger pairs in contact after the last step.
    size_t contactCount() const { return triggers_.size(); }

    // Registration, called by the components' enabled / disabled hooks.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    // A registered collider's or body's settings changed: synced at the next step or query.
    void settingsEdited(Collider& c);
    void settingsEdited(Rigidbody& rb);
    // A body got a force or torque to apply at the next step.
    void forcesAdded(Rigidbody& rb);

private:
    // The colliders and bodies that sit on one watched transform (null once unwatched; the
    // record stays until the next sync, for a change may be listed for it).
    struct Watch {
        Transform* transform = nullptr;
        FirstInline<ColliderProxy> colliders;
        FirstInline<BodyProxy> bodies;
    };

    void transformChanged(Transform& t) override;
    Watch& watchOf(Transform& t);
    void unwatch(Transform& t, const ColliderProxy* c, const BodyProxy* b);
    void queue(ColliderProxy& c);
    void queue(BodyProxy& b);
    // The body is rebuilt at the next sync.
    void markRebuild(BodyProxy& b);
    // Queues every registered collider on the object and its descendants to look for its body again.
    void reattachUnder(SceneObject& root);

    void refresh(bool forStep, float dt);
    // Queues the bodies and colliders of the transforms that reported a change.
    void collectMoved();
    void syncQueued();
    void ensureFresh();
    void compact();

    void syncBody(BodyProxy& b);
    void syncCollider(ColliderProxy& c);
    void buildCollider(ColliderProxy& c, BodyProxy* target, const btTransform& pose, Vec3 scale, bool finite);
    void unbuildCollider(ColliderProxy& c);
    void rebuildBody(BodyProxy& b);
    void takeOut(BodyProxy& b);
    void placeKinematicBodies();
    void trackParkedKinematics(float dt);
    // A kinematic body out of the simulation moved (or just left it): its Bullet body is
    // brought to its pose, and its velocity worked out, at the next step.
    void listParked(BodyProxy& b, bool moved);
    void updateBodyProps(BodyProxy& b, bool force);
    void applyForces(BodyProxy& b, float dt);
    // Reads the body's settings into its record, when they were edited since the last read.
    void readSettings(BodyProxy& b);
    void writeBack();
    void balanceBroadphase();
    void collectOverlappingPairs();

    BodyProxy* resolveBody(const Collider& c) const;
    void setColliderProblem(ColliderProxy& c, const std::string& problem, bool report);
    void setBodyProblem(BodyProxy& b, std::string_view problem);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dynamicsDispatcher_;
    std::unique_ptr<btDbvtBroadphase> dynamicsBroadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btCollisionDispatcher> queryDispatcher_;
    std::unique_ptr<btDbvtBroadphase> queryBroadphase_;
    std::unique_ptr<btCollisionWorld> query_;
    std::unique_ptr<PhysicsQueries> queries_;
    std::unique_ptr<ShapeCache> shapes_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // registration order; null slots compacted
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    // Records of removed colliders, bodies and watched transforms, reused by the next ones
    // registered so a spawn does not allocate them again.
    std::vector<std::unique_ptr<ColliderProxy>> spareColliders_;
    std::vector<std::unique_ptr<BodyProxy>> spareBodies_;
    std::vector<std::unordered_map<const Transform*, Watch>::node_type> spareWatches_;
    bool holes_ = false;
    std::uint64_t nextSerial_ = 1;
    std::unordered_map<const Transform*, Watch> watches_;
    std::vector<Watch*> moved_;                     // watched transforms changed since the last sync
    std::vector<const Transform*> unwatched_;       // keys of records to drop at the next sync
    std::vector<ColliderProxy*> pendingColliders_;  // to sync at the next sync
    std::vector<BodyProxy*> pendingBodies_;
    int bodyRecords_ = 0;                              // body records made: each has its own number
    std::vector<BodyProxy*> rebuilds_;                 // bodies marked for a rebuild since the last sync
    std::vector<BodyProxy*> parked_;                   // kinematic bodies out of the simulation that moved lately
    size_t simulatedDynamic_ = 0;                      // dynamic bodies in the simulation
    std::vector<BodyProxy*> forced_;                   // bodies with forces waiting for the next step
    std::vector<ColliderProxy*> attachedScratch_;      // a body's colliders while writing it back
    std::vector<TriggerContacts::Pair> pairsScratch_;  // this step's trigger pairs
    Vec3 gravity_{0, -9.81f, 0};
    bool autoSync_ = true;
    bool kinematicInWorld_ = false;  // kinematic bodies are simulated (a dynamic body exists)
    bool kinematicRebuilt_ = false;  // a kinematic body was rebuilt since they were last placed
    int builtSinceBalance_ = 0;      // colliders built since the broadphase trees were last rebalanced
    int stepsToBalance_ = -1;        // countdown to the next rebalance; -1 when none is due
    TriggerContacts triggers_;
};

}  // namespace engine
