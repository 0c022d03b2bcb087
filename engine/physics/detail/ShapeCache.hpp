#pragma once
// Hands out one shared Bullet shape for colliders whose shapes come out the same (the same
// box sizes and margin), as Bullet allows: a scene of many equal triggers then keeps one
// shape in cache instead of one per collider. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <tuple>

namespace engine {

class ShapeCache {
public:
    // The shape to use for `made`: an equal one already in use, or `made` itself.
    std::shared_ptr<btCollisionShape> share(std::unique_ptr<btCollisionShape> made);
    size_t size() const { return boxes_.size(); }

private:
    using BoxKey = std::tuple<float, float, float, float>;  // half extents with margin, margin
    std::map<BoxKey, std::weak_ptr<btCollisionShape>> boxes_;
    size_t sweepAt_ = 64;  // drop the unused entries when the map grows past this
};

}  // namespace engine
