#pragma once
// What one frame draws of the 3D world: every active mesh renderer the camera can see,
// grouped by primitive so equal shapes go out in one instanced draw call.
#include <array>
#include <vector>

#include "engine/math/Types.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {
class Runtime;
}

namespace frontend {

class Frustum;

struct MeshInstance {
    engine::Mat4 model{1};
    engine::Color color;
    engine::Vec4 texture{0, 0, 1, 1};  // main texture offset (xy) and scale (zw)
    bool textured = false;
};

struct MeshBatch {
    engine::PrimitiveShape shape = engine::PrimitiveShape::None;
    std::vector<MeshInstance> instances;
};

class DrawList {
public:
    static constexpr size_t kShapes = engine::kPrimitiveShapeNames.size();
    // The bounding radius of each shape's unit mesh, by PrimitiveShape value.
    using Radii = std::array<float, kShapes>;

    // Rebuilds the list from the runtime's mesh renderers.
    void collect(engine::Runtime& runtime, const Frustum& frustum, const Radii& radii);

    // Only shapes with instances, in PrimitiveShape order.
    const std::vector<MeshBatch>& batches() const { return batches_; }
    int drawn() const { return drawn_; }
    int culled() const { return culled_; }

private:
    std::vector<MeshBatch> batches_;
    std::array<std::vector<MeshInstance>, kShapes> byShape_;
    int drawn_ = 0;
    int culled_ = 0;
};

}  // namespace frontend
