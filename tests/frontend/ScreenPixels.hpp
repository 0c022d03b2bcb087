#pragma once
// Reading a drawn frame in the drawing tests: pixels by screen point and colour checks.
#include <gtest/gtest.h>

#include <cstdint>

#include "frontend/PngImage.hpp"

namespace frontend_tests {

// The pixel at engine screen point (x, y), origin bottom-left.
inline const std::uint8_t* pixel(const frontend::PngImage& im, int x, int y) { return im.at(x, im.height - 1 - y); }

inline void expectRgb(const std::uint8_t* p, int r, int g, int b) {
    EXPECT_NEAR(p[0], r, 3);
    EXPECT_NEAR(p[1], g, 3);
    EXPECT_NEAR(p[2], b, 3);
}

}  // namespace frontend_tests
