/*
 * Keys boxes by half extents and margin and remembers them through weak pointers, so a shared
 * shape dies with its last user; other shapes pass through unshared.
 */
#include "engine/physics/detail/ShapeCache.hpp"

#include <iterator>

namespace engine {

std::shared_ptr<btCollisionShape> ShapeCache::share(std::unique_ptr<btCollisionShape> made) {
    if (!made || made->getShapeType() != BOX_SHAPE_PROXYTYPE) return std::shared_ptr<btCollisionShape>(std::move(made));
    const auto& box = static_cast<const btBoxShape&>(*made);
    const btVector3 half = box.getHalfExtentsWithMargin();
    const BoxKey key{half.x(), half.y(), half.z(), box.getMargin()};
    auto& slot = boxes_[key];
    if (auto shared = slot.lock()) return shared;
    std::shared_ptr<btCollisionShape> shared(std::move(made));
    slot = shared;
    if (boxes_.size() > sweepAt_) {
        for (auto it = boxes_.begin(); it != boxes_.end();)
            it = it->second.expired() ? boxes_.erase(it) : std::next(it);
        // Growing the limit with the survivors keeps sweeps rare: 40 live entries set it to 144.
        sweepAt_ = 2 * boxes_.size() + 64;
    }
    return shared;
}

}  // namespace engine
