/*
 * Derives the six clip planes from sums and differences of the matrix's rows, then tests spheres
 * by their signed distance to each plane.
 */
#include "frontend/Frustum.hpp"

namespace frontend {

Frustum::Frustum(const engine::Mat4& m) {
    // Rows of the matrix (glm stores columns).
    const engine::Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const engine::Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const engine::Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const engine::Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // Clip space keeps -w <= x <= w, so r3 + r0 is the left plane and r3 - r0 the right; bottom,
    // top, near and far follow.
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : planes_) {
        // Unit normals make the dot product a real distance that can be compared with a radius.
        const float len = glm::length(engine::Vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::holdsSphere(engine::Vec3 c, float radius) const {
    // At distance -1.5 a sphere of radius 2 still reaches inside, while one of radius 1 is
    // rejected.
    for (const auto& p : planes_)
        if (glm::dot(engine::Vec3(p), c) + p.w < -radius) return false;
    return true;
}

}  // namespace frontend
