#pragma once
// What a ray found: where, the surface normal there, how far along the ray, and what.
#include "engine/math/Types.hpp"

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
};

}  // namespace engine
