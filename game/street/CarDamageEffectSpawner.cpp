/*
 * Spawns a wreck at its own place and turn, makes sure it has a rigid body and hands that to the
 * shared burst helper. Spawner and wreck are each given their own timed destruction.
 */
#include "game/street/CarDamageEffectSpawner.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/util/BurstParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(CarDamageEffectSpawner);

void CarDamageEffectSpawner::reflect(engine::TypeBuilder<CarDamageEffectSpawner>& t) {
    t.field("damagedCarPrefab", &CarDamageEffectSpawner::damagedCarPrefab)
        .field("spawnForce", &CarDamageEffectSpawner::spawnForce);
}

void CarDamageEffectSpawner::start() { SpawnDamagedCar(); }

void CarDamageEffectSpawner::SpawnDamagedCar() {
    // Every death effect leaves one spawner behind; it goes with its wreck.
    runtime().destroy(object(), kLifeSeconds);
    engine::SceneObject* prefab = damagedCarPrefab.get();
    // The spawner's removal is already scheduled at this point, so a missing prefab costs the
    // wreck but leaves no stray spawner.
    if (!prefab) {
        engine::log().error("{}", kMissingPrefabError);
        return;
    }
    engine::SceneObject& wreck = runtime().instantiate(*prefab, transform().position(), transform().rotation());
    engine::Rigidbody* body = wreck.getComponent<engine::Rigidbody>();
    // The burst needs a body to push, so a prefab without one gets it here.
    if (!body) body = &wreck.addComponent<engine::Rigidbody>();
    burst_parts::applyRandomBurst(*body, runtime().random(), spawnForce);
    runtime().destroy(wreck, kLifeSeconds);
}

}  // namespace Quorvath
