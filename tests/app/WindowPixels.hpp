#pragma once
// Reading the window tests' screenshots: how many pixels of a box show a colour under light.
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/math/Types.hpp"
#include "frontend/PngImage.hpp"

namespace app_tests {

// Pixels in the box (fractions of the picture, from the top-left) that show `colour` under
// some amount of light: a multiple of it between dim and full.
inline int litPixelsOf(const frontend::PngImage& im, engine::Vec3 colour, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * static_cast<float>(im.height));
         y < static_cast<int>(y1 * static_cast<float>(im.height)); ++y)
        for (int x = static_cast<int>(x0 * static_cast<float>(im.width));
             x < static_cast<int>(x1 * static_cast<float>(im.width)); ++x) {
            const std::uint8_t* p = im.at(x, y);
            const engine::Vec3 v{p[0], p[1], p[2]};
            const float k = glm::dot(v, colour) / glm::dot(colour, colour);
            const engine::Vec3 d = glm::abs(v - colour * k);
            if (k > 0.35f && k < 1.1f && d.x < 14 && d.y < 14 && d.z < 14) ++n;
        }
    return n;
}

}  // namespace app_tests
