#include "game/race/ZelkObstacleNotAvoided.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/util/HazardParts.hpp"
#include "game/util/RenderParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkObstacleNotAvoided);

void ZelkObstacleNotAvoided::reflect(engine::TypeBuilder<ZelkObstacleNotAvoided>& t) {
    t.field("playerAffectedFlag", &ZelkObstacleNotAvoided::playerAffectedFlag)
        .field("damage", &ZelkObstacleNotAvoided::damage)
        .field("hitEffect", &ZelkObstacleNotAvoided::hitEffect)
        .field("removeOnHit", &ZelkObstacleNotAvoided::removeOnHit)
        .field("randomRotation", &ZelkObstacleNotAvoided::randomRotation);

    t.method("ResetColor", &ZelkObstacleNotAvoided::ResetColor);
}

void ZelkObstacleNotAvoided::start() { hazard_parts::randomYaw(*this, randomRotation); }

void ZelkObstacleNotAvoided::triggerStay(engine::Collider& otherCollider) {
    engine::SceneObject& other = otherCollider.object();
    if (!playerAffectedFlag && other.compareTag(tags::kPlayer)) return;
    engine::Ref<ZelkCar> car = other.getComponent<ZelkCar>();
    if (!car) return;

    const bool finalDeath = isDriversFinalDeath(*car);
    dieLogged(*car);
    // The death itself never ends the run; the health path does that after it. A driver
    // killed here would otherwise lie in the street with the run going on for good.
    if (finalDeath && car) car->SendGameOver();

    if (car && car->health - damage > 0) hazard_parts::copyEffectAt(*this, car->hitEffect, transform());
    hazard_parts::copyEffectAt(*this, hitEffect, transform());
    if (removeOnHit) runtime().destroy(object());
}

// The player on foot, past the grace after the bail-out and not yet dead: Die is his last.
bool ZelkObstacleNotAvoided::isDriversFinalDeath(const ZelkCar& car) {
    return car.isPlayer() && Gen::playerGamePlaySpawned && Gen::allowGameOver && !Gen::playerDieFlag;
}

void ZelkObstacleNotAvoided::dieLogged(ZelkCar& car) {
    engine::Lifecycle::guarded(car, "Die", [&car] { car.Die(); });
}

void ZelkObstacleNotAvoided::ResetColor() { render_parts::resetEmission(object()); }

}  // namespace Quorvath
