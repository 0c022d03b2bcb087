#pragma once
// Rays straight down onto the ground layer. The ground is solid: trigger volumes on its layer
// are not ground.
#include <optional>

#include "engine/math/Types.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath::ground {

// The drop onto the ground: a ray from this high above the object, this long, straight down.
inline constexpr float kDropRayHeight = 5;
inline constexpr float kDropRayLength = 100;

// Straight down from `origin`, at most `length`, against the layers of `layerMask` only.
std::optional<engine::RaycastHit> rayDown(engine::Vec3 origin, int layerMask, float length);
// Moves `o` onto the ground below it; it keeps its height when the ray finds none.
void dropOnto(engine::SceneObject& o, int layerMask);

}  // namespace Quorvath::ground
