#pragma once
// The physics world's record of one registered rigid body: a Bullet body whose compound
// shape holds the solid colliders that move with it. Internal to the physics layer.
//
// Fields are ordered by use: what syncing a moved body reads and writes comes first and
// fits in a few cache lines; what only a rebuild needs comes last.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Rigidbody;
class Transform;
struct ColliderProxy;

// Query objects of colliders that move with no body carry this in place of a body's number.
constexpr int kNoBody = 0;

struct BodyProxy {
    Transform* transform = nullptr;  // its object's, fixed for the body's life
    // Why it is left out of the world; empty when it is not. Its colliders ask on every sync.
    std::string problem;
    unsigned long version = ~0ul;  // transform version it was synced at

    bool settingsEdited = true;
    bool queued = false;   // waits in the world's list of bodies to sync
    bool built = false;    // body made from the current settings
    bool inWorld = false;  // added to the dynamics world
    bool needsRebuild = true;
    bool kinematic = false;
    bool solid = false;  // has solid colliders in its compound shape
    bool badPose = false;
    bool gravity = true;
    bool rebuildListed = false;  // waits in the world's list of bodies to rebuild
    bool parkedListed = false;   // in the world's list of kinematic bodies out of the simulation
    bool parkedMoved = false;    // and moved since its Bullet body last took its pose
    bool forcesQueued = false;   // waits in the world's list of bodies with forces to apply

    // The body's settings as last read; read again only after an edit, so syncing a
    // moved body leaves the component itself unread.
    struct Settings {
        float mass = 1, drag = 0, angularDrag = 0;
        bool useGravity = true, isKinematic = false;
    } settings;
    // The settings the Bullet body was built or last updated with.
    float mass = 0;
    float drag = 0, angularDrag = 0;

    // The record's number, kept when it is reused for another body, so no two bodies in the
    // world share one. The query objects of its colliders carry it (Bullet's user index),
    // which lets the contact filter tell colliders of one body apart without our records.
    int id = kNoBody;
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    size_t slot = 0;

    alignas(16) btTransform pose = btTransform::getIdentity();  // one whole cache line

    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> colliders;  // built colliders that move with this body
    std::vector<ColliderProxy*> owned;      // colliders whose nearest body this is, built or not

    // Holds a dynamic Bullet body (perhaps out of the world until its next rebuild).
    bool holdsDynamic() const { return built && body && !kinematic; }
    bool simulatesDynamic() const { return holdsDynamic() && inWorld; }
};

}  // namespace engine
