#pragma once
// Local pose of a scene object and the world pose derived through its parents.
#include <cstdint>

#include "engine/math/Types.hpp"

namespace engine {

class SceneObject;
class Transform;

// Told when a watched transform or one of its ancestors changes. The first change after
// watch() or acknowledge() is reported; later ones wait until the watcher acknowledges.
class TransformWatcher {
public:
    virtual void transformChanged(Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& object() const { return owner_; }
    Transform* parent() const { return parent_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees);
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    // World-space moves and turns.
    void translate(Vec3 delta);
    // Turns by Euler degrees about the object's own axes (world axes when `world`).
    void rotate(Vec3 degrees, bool world = false);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 point, Vec3 worldUp = kUp);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;

    // Grows on every change of this transform or an ancestor's; physics compares it.
    unsigned long version() const {
        if (marked_) unmark();
        return version_;
    }

    // Grows when this object or an ancestor moves to another parent; physics looks up a
    // collider's body again then.
    unsigned long lineage() const { return lineage_; }
    // Called by the object after it moved to another parent.
    void parentChanged() { touch(true); }
    // Called when the object joins a parent while a tree is built (no hooks, no lineage):
    // keeps "a marked transform has only marked descendants" true.
    void joinedParent();

    // One watcher at a time (the physics world); nullptr stops watching. The tag is the
    // watcher's own, kept for it so it finds its record of this transform without a search.
    void watch(TransformWatcher* watcher, void* tag = nullptr);
    TransformWatcher* watcher() const { return watcher_; }
    void* watchTag() const { return watchTag_; }
    // Re-arms the report of the next change.
    void acknowledge() {
        reported_ = false;
        if (marked_) unmark();
    }

    struct WorldPose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};  // lossy scale
    };
    // Position, rotation and lossy scale at once, for code that needs all of them.
    const WorldPose& worldPose() const { return world(); }

private:
    friend class SceneObject;  // keeps parent_ in step with the object's parent

    // Marks this transform and its subtree changed: versions grow, cached world poses lapse.
    void touch(bool reparented = false);
    void changed(bool reparented);
    // Someone looked at this transform: it and its marked ancestors are no longer marked.
    void unmark() const;
    const WorldPose& world() const;

    SceneObject& owner_;
    Transform* parent_ = nullptr;  // the parent object's, kept here so walks up stay in transforms
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    unsigned long version_ = 0;
    unsigned long lineage_ = 0;
    TransformWatcher* watcher_ = nullptr;
    void* watchTag_ = nullptr;
    bool reported_ = false;  // the watcher heard of a change it has not acknowledged yet
    // Changed, and neither its version nor its world pose read since. A marked transform has
    // only marked descendants, so a further change need not walk below it again.
    mutable bool marked_ = true;
    // Children of the object, counted where its parent link changes, so marking a leaf's
    // change reads nothing of its object.
    int childCount_ = 0;

    // World pose as of `cachedVersion_` under `cachedParent_`; recomputed when either differs.
    mutable WorldPose world_;
    mutable unsigned long cachedVersion_ = ~0ul;
    mutable const Transform* cachedParent_ = nullptr;
};

}  // namespace engine
