#pragma once
// Triangle meshes of the engine's primitive shapes, one unit across as the engine sizes them
// (a cube of side 1, a sphere of diameter 1, a cylinder 2 tall, a plane 10 across).
#include <vector>

#include "engine/math/Types.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace frontend {

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;  // three per triangle, counter-clockwise seen from outside
    // The radius of a sphere around the local origin holding every vertex.
    float boundingRadius() const;
};

class Primitives {
public:
    // Empty for PrimitiveShape::None.
    static MeshData build(engine::PrimitiveShape shape);
};

}  // namespace frontend
