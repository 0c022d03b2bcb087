#include "engine/device/Screen.hpp"

#include <algorithm>

namespace engine {

// Clamps each side to at least one pixel and replaces any safe area set earlier.
void Screen::setSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    safeArea_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

}  // namespace engine
