#pragma once
// Reading the window tests' screenshots: walking a box of the picture, and how many of its
// pixels show a colour.
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/math/Types.hpp"
#include "frontend/PngImage.hpp"

namespace app_tests {

// Calls `visit(x, y, pixel)` for every pixel in the box (fractions of the picture, from the
// top-left); `pixel` points at its red, green and blue.
template <typename Visit>
void eachPixelIn(const frontend::PngImage& im, float x0, float y0, float x1, float y1, Visit visit) {
    const auto at = [](float f, int size) { return static_cast<int>(f * static_cast<float>(size)); };
    for (int y = at(y0, im.height); y < at(y1, im.height); ++y)
        for (int x = at(x0, im.width); x < at(x1, im.width); ++x) visit(x, y, im.at(x, y));
}

// Pixels in the box that show `colour` under some amount of light: a multiple of it between
// dim and full.
inline int litPixelsOf(const frontend::PngImage& im, engine::Vec3 colour, float x0, float y0, float x1, float y1) {
    int n = 0;
    eachPixelIn(im, x0, y0, x1, y1, [&](int, int, const std::uint8_t* p) {
        const engine::Vec3 v{p[0], p[1], p[2]};
        const float k = glm::dot(v, colour) / glm::dot(colour, colour);
        const engine::Vec3 d = glm::abs(v - colour * k);
        if (k > 0.35f && k < 1.1f && d.x < 14 && d.y < 14 && d.z < 14) ++n;
    });
    return n;
}

// Pixels in the box within 3 of `colour` (0..255) in every channel.
inline int pixelsOf(const frontend::PngImage& im, engine::Vec3 colour, float x0, float y0, float x1, float y1) {
    int n = 0;
    eachPixelIn(im, x0, y0, x1, y1, [&](int, int, const std::uint8_t* p) {
        const engine::Vec3 d = glm::abs(engine::Vec3{p[0], p[1], p[2]} - colour);
        if (d.x <= 3 && d.y <= 3 && d.z <= 3) ++n;
    });
    return n;
}

}  // namespace app_tests
