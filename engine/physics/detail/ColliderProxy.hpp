#pragma once
// The physics world's record of one registered collider: its Bullet shape and objects, and
// the scene state they were built from. Internal to the physics layer.
//
// Fields are ordered by use: the first cache line holds what every contact pair and pair
// filter reads, the second what syncing a moved collider reads; what only a rebuild or a
// collider moving inside its body needs comes last.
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
    Collider* collider = nullptr;
    Ref<Collider> self;                   // the same, for contact pairs
    const SceneObject* object = nullptr;  // its object, fixed for the collider's life
    std::uint64_t serial = 0;             // registration order; names contact pairs
    BodyProxy* body = nullptr;            // the body it moves with, while built
    bool trigger = false;
    // A setting changed since the last sync; until then a move leaves the collider unread.
    bool settingsEdited = true;
    bool needsAttach = true;  // look the nearest body up again
    bool queued = false;      // waits in the world's list of colliders to sync
    bool built = false;
    bool needsRebuild = true;
    bool badPose = false;
    bool onBodyObject = false;       // on the same object as its body
    Transform* transform = nullptr;  // its object's, fixed for the collider's life

    std::unique_ptr<btCollisionObject> query;     // in the query world while built
    std::unique_ptr<btCollisionObject> obstacle;  // a solid static collider, in the dynamics world
    BodyProxy* attached = nullptr;                // its nearest body, as last looked up
    unsigned long lineage = ~0ul;                 // transform lineage it was looked up at
    unsigned long version = ~0ul;                 // transform version it was synced at
    Vec3 scale{1, 1, 1};
    Vec3 center{0, 0, 0};  // shape centre it was synced at

    size_t slot = 0;                                       // index in the world's list
    std::shared_ptr<btCollisionShape> shape;               // perhaps shared with equal colliders
    int childIndex = -1;                                   // its place in the body's compound shape
    std::string problem;                                   // why it is left out of the world; empty when it is not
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
