/*
 * Hands the rigid body of each listed part to the shared burst helper, all in the same call from
 * start, then schedules the removal of its own object.
 */
#include "game/street/FallOnEffectSpawner.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/util/BurstParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(FallOnEffectSpawner);

void FallOnEffectSpawner::reflect(engine::TypeBuilder<FallOnEffectSpawner>& t) {
    t.field("myParts", &FallOnEffectSpawner::myParts).field("forceStrength", &FallOnEffectSpawner::forceStrength);
}

void FallOnEffectSpawner::start() {
    DropMyParts();
    // Scheduled whether or not any part could burst, so an empty list still ends with the object
    // removed.
    runtime().destroy(object(), kLifeSeconds);
}

void FallOnEffectSpawner::DropMyParts() {
    for (const engine::Ref<engine::SceneObject>& part : myParts) {
        // An empty reference and a part without a body end up alike as null, so one check covers
        // both.
        engine::Rigidbody* body = part ? part->getComponent<engine::Rigidbody>() : nullptr;
        // A broken entry stays where it is; the others still burst.
        if (!body) {
            engine::log().error("Debris part of \"{}\" has no rigid body", object().path());
            continue;
        }
        burst_parts::applyRandomBurst(*body, runtime().random(), forceStrength);
    }
}

}  // namespace Quorvath
