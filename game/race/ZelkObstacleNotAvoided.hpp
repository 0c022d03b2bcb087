#pragma once
// An instant-kill obstacle: a vehicle inside its trigger dies at once, without a health
// change. When that death is the on-foot driver's final one, the run ends as it does when
// the driver's health runs out.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class ZelkCar;

class ZelkObstacleNotAvoided : public engine::Behaviour {
public:
    bool playerAffectedFlag = true;              // false: "Player" passes untouched
    float damage = 1;                            // only decides whether the car's own hit effect shows
    engine::Ref<engine::SceneObject> hitEffect;  // template copied at every contact step
    bool removeOnHit = false;                    // gone after the first contact step
    float randomRotation = 360;                  // bound of the random yaw given at start, degrees

    static void reflect(engine::TypeBuilder<ZelkObstacleNotAvoided>& t);

    // Opaque black emission on the mesh renderer's material; for editor bindings.
    void ResetColor();

    void start() override;
    void triggerStay(engine::Collider& other) override;

private:
    static bool isDriversFinalDeath(const ZelkCar& car);
    // Die, with a broken template logged instead of stopping the contact step.
    static void dieLogged(ZelkCar& car);
};

}  // namespace Quorvath
