#pragma once
// The six planes of a view-projection matrix, to skip what the camera cannot see.
#include <array>

#include "engine/math/Types.hpp"

namespace frontend {

class Frustum {
public:
    explicit Frustum(const engine::Mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane.
    bool holdsSphere(engine::Vec3 centre, float radius) const;

private:
    std::array<engine::Vec4, 6> planes_;  // xyz inward normal, w offset; normalised
};

}  // namespace frontend
