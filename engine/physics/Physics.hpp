#pragma once
// Physics queries for game code, against the running game's physics world. Without a
// runtime or a physics world they find nothing.
#include <optional>
#include <vector>

#include "engine/math/Ray.hpp"
#include "engine/math/Types.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Collider;

// Closest hit within maxDistance on the layers in layerMask. A collider that contains the
// ray's start is not reported.
std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask = kDefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::Use);
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, int layerMask = kDefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::Use);
// Every hit, nearest first.
std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                   int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Use);
// Colliders touching the sphere.
std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Use);

}  // namespace engine
