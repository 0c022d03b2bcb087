#include "game/race/ZelkItem.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/util/HazardParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkItem);

void ZelkItem::reflect(engine::TypeBuilder<ZelkItem>& t) {
    t.field("touchFunction", &ZelkItem::touchFunction)
        .field("functionParameter", &ZelkItem::functionParameter)
        .field("functionTarget", &ZelkItem::functionTarget)
        .field("pickupEffect", &ZelkItem::pickupEffect)
        .field("randomRotation", &ZelkItem::randomRotation)
        .field("notForPlayerCharacter", &ZelkItem::notForPlayerCharacter);

    t.method("RemoveFromPayerCharacter", &ZelkItem::RemoveFromPayerCharacter);
}

void ZelkItem::start() {
    // A car-only pickup released after the bail-out goes at the end of this frame.
    if (notForPlayerCharacter && Gen::playerGamePlaySpawned) remove();
    hazard_parts::randomYaw(*this, randomRotation);
    if (!gameController) gameController = runtime().findObjectOfType<ZelkGameController>();
}

void ZelkItem::triggerEnter(engine::Collider& other) {
    if (removed_) return;
    // Only the player's vehicle picks up; chasers, police on foot and passers-by go through.
    ZelkGameController* controller = gameController.get();
    ZelkCar* player = controller ? controller->playerObject.get() : nullptr;
    if (!player || &other.object() != &player->object()) return;

    if (!touchFunction.empty()) {
        engine::SceneObject* target = runtime().findWithTag(functionTarget);
        // Nobody to receive it: the pickup stays for a later contact.
        if (!target) return;
        runtime().sendMessage(*target, touchFunction, functionParameter, true);
    }
    hazard_parts::copyEffectAt(*this, pickupEffect, transform());
    remove();
}

void ZelkItem::RemoveFromPayerCharacter() {
    if (notForPlayerCharacter) remove();
}

void ZelkItem::remove() {
    removed_ = true;
    runtime().destroy(object());
}

}  // namespace Quorvath
