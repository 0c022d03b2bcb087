#include "game/util/HazardParts.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Euler.hpp"
#include "engine/math/Types.hpp"
#include "engine/object/SceneObject.hpp"

namespace Quorvath::hazard_parts {

void randomYaw(engine::Behaviour& c, float bound) {
    const float r = c.runtime().random().range(-bound, bound);
    engine::Transform& tr = c.transform();
    // A turn about the world's up axis applied first keeps the object's own pitch and roll.
    tr.setRotation(engine::angleAxis(r, engine::kUp) * tr.rotation());
}

void copyEffectAt(engine::Behaviour& c, const engine::Ref<engine::SceneObject>& effect,
                  const engine::Transform& where) {
    if (engine::SceneObject* e = effect.get()) c.runtime().instantiate(*e, where.position(), where.rotation());
}

}  // namespace Quorvath::hazard_parts
