#pragma once
// Throws a wrecked-car model out of its position with a random impulse and spin when its
// object starts; the wreck, and this spawner with it, vanish after 5 s.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class CarDamageEffectSpawner : public engine::Behaviour {
public:
    static constexpr const char* kMissingPrefabError = "Damaged car prefab is not assigned!";
    static constexpr float kLifeSeconds = 5;  // game time the wreck stays

    engine::Ref<engine::SceneObject> damagedCarPrefab;  // the wreck to throw
    float spawnForce = 10;                              // scale of the impulse and the torque

    static void reflect(engine::TypeBuilder<CarDamageEffectSpawner>& t);

    void SpawnDamagedCar();

    void start() override;
};

}  // namespace Quorvath
