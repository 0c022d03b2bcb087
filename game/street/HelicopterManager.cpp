/*
 * Each frame moves the helicopter toward a point above the car at a limited speed, then turns it
 * part of the way toward a spot just above the car. The start method settles which car is followed
 * and switches the component off when there is none. A car that disappears later leaves the
 * helicopter where it is.
 */
#include "game/street/HelicopterManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Interpolate.hpp"
#include "engine/math/LookRotation.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/SharedNames.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(HelicopterManager);

void HelicopterManager::reflect(engine::TypeBuilder<HelicopterManager>& t) {
    t.field("playerCar", &HelicopterManager::playerCar)
        .field("followSpeed", &HelicopterManager::followSpeed)
        .field("hoverHeight", &HelicopterManager::hoverHeight)
        .field("rotationSpeed", &HelicopterManager::rotationSpeed)
        .field("lookAboveOffset", &HelicopterManager::lookAboveOffset);
    t.readOnly("targetPosition", &HelicopterManager::targetPosition);
}

void HelicopterManager::start() {
    // A car set beforehand wins; the tag search is the fallback.
    if (playerCar) return;
    playerCar = runtime().findWithTag(tags::kPlayer);
    if (playerCar) return;
    engine::log().error("{}", kNoPlayerError);
    setEnabled(false);
}

void HelicopterManager::frame() {
    engine::SceneObject* car = playerCar.get();
    if (!car) return;
    const float dt = runtime().time().deltaTime;
    const engine::Vec3 carAt = car->transform().position();
    // 1. Close in on the hover point.
    targetPosition = carAt + engine::kUp * hoverHeight;
    // At the default speed of 5, a 0.02 s frame moves at most 0.1 units, and never past the hover
    // point.
    const engine::Vec3 now = engine::moveTowards(transform().position(), targetPosition, followSpeed * dt);
    transform().setPosition(now);
    // 2. Face a point just above the car.
    const engine::Vec3 dir = engine::normalizeSafe(carAt + engine::kUp * lookAboveOffset - now);
    // The clamp keeps a long frame from overshooting: at the default 2, 0.02 s covers 4 % of the
    // turn and 0.5 s all of it.
    transform().setRotation(engine::slerp(transform().rotation(), engine::lookRotation(dir, engine::kUp),
                                          engine::clamp01(dt * rotationSpeed)));
}

}  // namespace Quorvath
