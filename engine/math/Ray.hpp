/*
 * A starting point and a direction, sampled by distance along the line.
 */
#pragma once
#include "engine/math/Types.hpp"

namespace engine {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
