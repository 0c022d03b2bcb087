#pragma once
// The physics world's record of one registered rigid body: a Bullet body whose compound
// shape holds the solid colliders that move with it. Internal to the physics layer.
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
    Rigidbody* rb = nullptr;
    // The record's number, kept when it is reused for another body, so no two bodies in the
    // world share one. The query objects of its colliders carry it (Bullet's user index),
    // which lets the contact filter tell colliders of one body apart without our records.
    int id = kNoBody;
    Transform* transform = nullptr;  // its object's, fixed for the body's life
    // Why it is left out of the world; empty when it is not. Its colliders ask on every sync,
    // so it sits with the fields the body's own sync reads.
    std::string problem;
    size_t slot = 0;

    // The body's settings as last read; read again only after an edit, so syncing a
    // moved body leaves the component itself unread.
    struct Settings {
        float mass = 1, drag = 0, angularDrag = 0;
        bool useGravity = true, isKinematic = false;
    } settings;
    bool settingsEdited = true;
    bool forcesQueued = false;  // waits in the world's list of bodies with forces to apply

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> colliders;  // built colliders that move with this body
    std::vector<ColliderProxy*> owned;      // colliders whose nearest body this is, built or not

    bool queued = false;   // waits in the world's list of bodies to sync
    bool built = false;    // body made from the current settings
    bool inWorld = false;  // added to the dynamics world
    bool needsRebuild = true;
    bool rebuildListed = false;  // waits in the world's list of bodies to rebuild
    bool parkedListed = false;   // in the world's list of kinematic bodies out of the simulation
    bool parkedMoved = false;    // and moved since its Bullet body last took its pose
    bool kinematic = false;
    bool solid = false;  // has solid colliders in its compound shape
    float mass = 0;
    bool gravity = true;
    float drag = 0, angularDrag = 0;
    bool badPose = false;

    unsigned long version = ~0ul;
    btTransform pose = btTransform::getIdentity();

    // Holds a dynamic Bullet body (perhaps out of the world until its next rebuild).
    bool holdsDynamic() const { return built && body && !kinematic; }
    bool simulatesDynamic() const { return holdsDynamic() && inWorld; }
};

}  // namespace engine
