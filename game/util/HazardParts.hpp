#pragma once
// What the street hazards and pickups share: the random turn they get once at start, and the
// effect copies they leave where something happened.
#include "engine/base/Ref.hpp"

namespace engine {
class Behaviour;
class SceneObject;
class Transform;
}  // namespace engine

namespace Quorvath::hazard_parts {

// Draws r uniformly in [-bound, +bound] (both ends included) and turns the component's object
// by r degrees about the world's vertical axis; pitch and roll stay.
void randomYaw(engine::Behaviour& c, float bound);

// A copy of `effect` at `where`'s position and rotation; skipped when the template is not set.
void copyEffectAt(engine::Behaviour& c, const engine::Ref<engine::SceneObject>& effect, const engine::Transform& where);

}  // namespace Quorvath::hazard_parts
