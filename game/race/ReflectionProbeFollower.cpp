#include "game/race/ReflectionProbeFollower.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ReflectionProbeFollower);

void ReflectionProbeFollower::reflect(engine::TypeBuilder<ReflectionProbeFollower>& t) {
    t.field("targetCar", &ReflectionProbeFollower::targetCar);
    // Scene bindings pass the target as an object path.
    t.method("SetMyTarget", &ReflectionProbeFollower::SetMyTargetByPath);
}

void ReflectionProbeFollower::created() { instance = this; }

void ReflectionProbeFollower::lateFrame() {
    // Rotation stays as the scene placed it; only the position follows the car.
    if (auto* target = targetCar.get()) transform().setPosition(target->transform().position());
}

void ReflectionProbeFollower::SetMyTarget(engine::SceneObject* trans) { targetCar = trans; }

void ReflectionProbeFollower::SetMyTargetByPath(std::string path) {
    engine::SceneObject* target = runtime().findByPath(path);
    if (!target) engine::log().warning("ReflectionProbeFollower: no object at \"{}\" to follow", path);
    SetMyTarget(target);
}

}  // namespace Quorvath
