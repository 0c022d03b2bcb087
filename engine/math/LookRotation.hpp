#pragma once
// Rotations that face a direction: the result's +z is the direction, its +y as close to `up` as possible.
#include "engine/math/Types.hpp"

namespace engine {

// A zero-length (or non-finite) forward gives identity. When forward is parallel to up (or up is zero)
// the rotation still faces forward and keeps its top as near world up as it can; looking straight up
// or down it is a pure pitch, top toward -z or +z.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

// Faces from `from` toward `to`; from == to gives identity.
Quat lookAtRotation(Vec3 from, Vec3 to, Vec3 up = kUp);

}  // namespace engine
