/*
 * Generates the triangle lists for the primitive shapes on the CPU, without touching OpenGL. Flat
 * shapes are put together from quad(), while round ones describe a profile, partly with arc(), and
 * lathe() turns it around the y axis. Vertices are not shared between triangles and there is no
 * index buffer, so a mesh's vertex count is also its draw count.
 */
#include "frontend/Primitives.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

using engine::Vec2;
using engine::Vec3;

// Corners go around the edge in order. The diagonal from a to c splits them into triangles abc and
// acd, six vertices in all.
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const MeshVertex va{a, n, {0, 0}}, vb{b, n, {1, 0}}, vc{c, n, {1, 1}}, vd{d, n, {0, 1}};
    m.vertices.insert(m.vertices.end(), {va, vb, vc, va, vc, vd});
}

MeshData cube() {
    MeshData m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            Vec3 n{0, 0, 0};
            n[axis] = s;
            Vec3 u{0, 0, 0}, v{0, 0, 0};
            // The remainder picks the two axes lying in the face: for axis 2 (z), u runs along 0
            // (x) and v along 1 (y).
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vec3 c = n * h;
            quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return m;
}

// A surface of revolution around y: `profile` gives (radius, height) pairs from bottom to top.
MeshData lathe(const std::vector<Vec2>& profile, int segments) {
    MeshData m;
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    auto at = [&](Vec2 p, int i) {
        const float a = step * static_cast<float>(i);
        return Vec3{p.x * std::cos(a), p.y, p.x * std::sin(a)};
    };
    // Writing k + 1 < size, rather than k < size - 1, keeps an empty profile from wrapping the
    // unsigned size around.
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vec2 lo = profile[k], hi = profile[k + 1];
        const Vec2 edge = hi - lo;
        // Turning the edge a quarter clockwise points it away from the axis when the profile runs
        // upward: edge (0, 1) gives (1, 0). For the cylinder's bottom, edge (0.5, 0) gives (0,
        // -1), straight down. Two equal points have no direction, and normalising zero would give
        // NaN, hence the fallback.
        const Vec2 outward = glm::length(edge) > 0 ? glm::normalize(Vec2{edge.y, -edge.x}) : Vec2{1, 0};
        for (int i = 0; i < segments; ++i) {
            const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
            // Normals vary around the axis but not along the edge, so each band looks smooth
            // sideways and has a crease where it meets the next.
            const Vec3 n0{outward.x * std::cos(a0), outward.y, outward.x * std::sin(a0)};
            const Vec3 n1{outward.x * std::cos(a1), outward.y, outward.x * std::sin(a1)};
            const MeshVertex p00{at(lo, i), n0, {0, 0}}, p10{at(lo, i + 1), n1, {1, 0}};
            const MeshVertex p01{at(hi, i), n0, {0, 1}}, p11{at(hi, i + 1), n1, {1, 1}};
            // Where the profile touches the axis, two of the four corners meet and one of these
            // triangles shrinks to nothing.
            m.vertices.insert(m.vertices.end(), {p00, p01, p11, p00, p11, p10});
        }
    }
    return m;
}

// Both ends are included, so the result has steps + 1 points. steps must be at least 1, since it
// is a divisor.
std::vector<Vec2> arc(Vec2 centre, float radius, float from, float to, int steps) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(centre + radius * Vec2{std::cos(a), std::sin(a)});
    }
    return out;
}

// The half circle from the bottom pole to the top one has 13 points, which makes 12 bands of 24
// segments, or 1728 vertices.
MeshData sphere() {
    const float half = glm::half_pi<float>();
    return lathe(arc({0, 0}, 0.5f, -half, half, 12), 24);
}

// The lower arc ends at (0.5, -0.5) and the upper one starts at (0.5, 0.5). Joining the lists
// makes lathe() bridge that gap with the straight wall, for a total height of 2.
MeshData capsule() {
    const float half = glm::half_pi<float>();
    auto profile = arc({0, -0.5f}, 0.5f, -half, 0, 6);
    auto top = arc({0, 0.5f}, 0.5f, 0, half, 6);
    profile.insert(profile.end(), top.begin(), top.end());
    return lathe(profile, 24);
}

// Starting and ending the profile on the axis is what closes the cylinder with its two caps.
MeshData cylinder() { return lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 24); }

MeshData plane(float half) {
    MeshData m;
    // u runs along x and v along z, so a texture offset (x, y) slides the surface along (x, z).
    quad(m, {-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}, {0, 1, 0});
    return m;
}

MeshData flatQuad() {
    MeshData m;
    quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

}  // namespace

// Measured from the local origin, not from the middle of the vertices: the cube gives the distance
// to a corner, about 0.866. An empty mesh gives 0.
float MeshData::boundingRadius() const {
    float r = 0;
    for (const auto& v : vertices) r = std::max(r, glm::length(v.position));
    return r;
}

MeshData Primitives::build(engine::PrimitiveShape shape) {
    using engine::PrimitiveShape;
    switch (shape) {
        case PrimitiveShape::Cube:
            return cube();
        case PrimitiveShape::Sphere:
            return sphere();
        case PrimitiveShape::Capsule:
            return capsule();
        case PrimitiveShape::Cylinder:
            return cylinder();
        case PrimitiveShape::Plane:
            // The argument is half the side, so the plane spans -5 to 5.
            return plane(5);
        case PrimitiveShape::Quad:
            return flatQuad();
        case PrimitiveShape::None:
            break;
    }
    return {};
}

}  // namespace frontend
