/*
 * Finds solid ground with a downward ray and sets objects on it.
 */
#include "game/util/GroundRays.hpp"

#include "engine/object/SceneObject.hpp"
#include "engine/physics/Physics.hpp"

namespace Quorvath::ground {

std::optional<engine::RaycastHit> rayDown(engine::Vec3 origin, int layerMask, float length) {
    return engine::raycast(origin, -engine::kUp, length, layerMask, engine::QueryTriggers::Ignore);
}

void dropOnto(engine::SceneObject& o, int layerMask) {
    engine::Transform& tr = o.transform();
    // Starting 5 above lets an object sunk slightly into the ground still find the surface; the
    // ray ends 95 below it.
    if (auto hit = rayDown(tr.position() + engine::kUp * kDropRayHeight, layerMask, kDropRayLength))
        tr.setPosition(hit->point);
}

}  // namespace Quorvath::ground
