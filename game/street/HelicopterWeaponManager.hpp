#pragma once
// The helicopter's gun: aims a little ahead of the player car along its heading and keeps
// shooting whether the driver is in the car or on foot.
#include "game/street/PoliceWeapon.hpp"

namespace Quorvath {

class HelicopterWeaponManager : public PoliceWeapon {
public:
    float shootAheadDistance = 2;  // lead along the player's forward direction

    static void reflect(engine::TypeBuilder<HelicopterWeaponManager>& t);

protected:
    engine::Vec3 aimDirection(const engine::SceneObject& target, engine::Vec3 pivot) const override;
    engine::Quat bulletRotation(const engine::SceneObject& muzzle) const override;
};

}  // namespace Quorvath
