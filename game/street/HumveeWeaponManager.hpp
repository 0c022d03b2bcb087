#pragma once
// A Humvee's roof turret: turns only about the vertical axis, does not lead its target and
// stays silent while the driver is on foot.
#include "game/street/PoliceWeapon.hpp"

namespace Quorvath {

class HumveeWeaponManager : public PoliceWeapon {
public:
    static void reflect(engine::TypeBuilder<HumveeWeaponManager>& t);

    void FireBullet() override;

protected:
    engine::Vec3 aimDirection(const engine::SceneObject& target, engine::Vec3 pivot) const override;
    // The muzzle's local rotation taken as a world rotation.
    engine::Quat bulletRotation(const engine::SceneObject& muzzle) const override;
};

}  // namespace Quorvath
