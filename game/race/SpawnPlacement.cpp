/*
 * Chooses a template by index and positions the copies made from such templates. turnAndStep
 * changes where a copy stands, so snapToGround belongs after it: the ray tests only the spot below
 * the copy's position at that moment.
 */
#include "game/race/SpawnPlacement.hpp"

#include "engine/base/Random.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/math/Euler.hpp"
#include "engine/physics/Physics.hpp"

namespace Quorvath {

namespace {
constexpr int kFullTurnDegrees = 360;
constexpr float kHalfTurnDegrees = 180;
}  // namespace

const engine::SceneObject* SpawnPlacement::templateAt(const std::vector<engine::Ref<engine::SceneObject>>& templates,
                                                      int index) {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(templates.size())) return nullptr;
    return templates[static_cast<size_t>(index)].get();
}

void SpawnPlacement::turnAndStep(engine::SceneObject& copy, engine::Random& random, engine::Vec2 gap) {
    engine::Transform& tr = copy.transform();
    const int yaw = random.range(0, kFullTurnDegrees);
    tr.setRotation(engine::eulerToQuat({0, static_cast<float>(yaw), 0}));
    const float distance = random.range(gap.x, gap.y);
    // forward() is read after the new rotation is set, so the step follows the new facing.
    tr.setPosition(tr.position() + tr.forward() * distance);
}

void SpawnPlacement::turnAround(engine::SceneObject& copy) {
    engine::Transform& tr = copy.transform();
    // Pitch and roll are reset to 0. A yaw of 270 becomes 450, the same facing as 90.
    tr.setRotation(engine::eulerToQuat({0, tr.eulerAngles().y + kHalfTurnDegrees, 0}));
}

void SpawnPlacement::snapToGround(engine::SceneObject& copy, int groundLayerMask) {
    engine::Transform& tr = copy.transform();
    // Starting 5 above lets a copy that sits slightly below the surface still find it; the ray
    // then reaches 95 below the copy.
    const engine::Vec3 origin = tr.position() + engine::kUp * kGroundRayHeight;
    if (auto hit =
            engine::raycast(origin, -engine::kUp, kGroundRayLength, groundLayerMask, engine::QueryTriggers::Ignore))
        tr.setPosition(hit->point);
}

}  // namespace Quorvath
