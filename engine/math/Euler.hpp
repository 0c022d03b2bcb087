#pragma once
// Euler angles in degrees: x = pitch, y = yaw, z = roll, applied roll, then pitch, then yaw
// (rotation = yaw * pitch * roll, each about a world axis). A positive yaw turns forward toward right.
#include "engine/math/Types.hpp"

namespace engine {

Quat eulerToQuat(Vec3 degrees);

// Each angle in [0, 360). eulerToQuat(quatToEuler(q)) gives back q's rotation for any q. When pitch is
// within a hair of +-90 the turn about the vertical is all reported as yaw and roll reads 0.
Vec3 quatToEuler(Quat q);

// Turn of `degrees` about `axis` (need not be unit length; a zero axis gives identity).
Quat angleAxis(float degrees, Vec3 axis);

}  // namespace engine
