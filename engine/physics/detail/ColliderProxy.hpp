#pragma once
// The physics world's record of one registered collider: its Bullet shape and objects, and
// the scene state they were built from. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/math/Types.hpp"
#include "engine/physics/detail/BodyProxy.hpp"

namespace engine {

class Collider;
class SceneObject;
class Transform;

struct ColliderProxy {
    // Read for every contact pair and pair filter each step: kept together at the front.
    Collider* collider = nullptr;
    Ref<Collider> self;        // the same, for contact pairs
    const SceneObject* object = nullptr;  // its object, fixed for the collider's life
    std::uint64_t serial = 0;  // registration order; names contact pairs
    BodyProxy* body = nullptr;  // the body it moves with, while built
    bool trigger = false;

    Transform* transform = nullptr;  // its object's, fixed for the collider's life
    // A setting changed since the last sync; until then a move leaves the collider unread.
    bool settingsEdited = true;
    size_t slot = 0;  // index in the world's list

    std::shared_ptr<btCollisionShape> shape;      // perhaps shared with equal colliders
    std::unique_ptr<btCollisionObject> query;     // in the query world while built
    std::unique_ptr<btCollisionObject> obstacle;  // a solid static collider, in the dynamics world
    int childIndex = -1;                          // its place in the body's compound shape
    bool onBodyObject = false;                    // on the same object as that body

    BodyProxy* attached = nullptr;                // its nearest body, as last looked up
    bool needsAttach = true;                      // look the nearest body up again
    unsigned long lineage = ~0ul;                 // transform lineage it was looked up at
    bool queued = false;                          // waits in the world's list of colliders to sync

    bool built = false;
    bool needsRebuild = true;
    bool badPose = false;
    std::string problem;  // why it is left out of the world; empty when it is not

    unsigned long version = ~0ul;  // transform version it was synced at
    Vec3 scale{1, 1, 1};
    Vec3 center{0, 0, 0};  // shape centre it was synced at
    btTransform pose = btTransform::getIdentity();         // world pose of the shape
    btTransform localToBody = btTransform::getIdentity();  // pose in its body's frame

    // Records `b` as its nearest body, on both sides.
    void attachTo(BodyProxy* b) {
        if (b == attached) return;
        if (attached) std::erase(attached->owned, this);
        attached = b;
        if (b) b->owned.push_back(this);
    }
};

}  // namespace engine
