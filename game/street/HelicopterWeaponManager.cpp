/*
 * Gives the shared police gun its helicopter behaviour: where it aims and which way its bullets
 * point.
 */
#include "game/street/HelicopterWeaponManager.hpp"

#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(HelicopterWeaponManager);

void HelicopterWeaponManager::reflect(engine::TypeBuilder<HelicopterWeaponManager>& t) {
    t.inherit<PoliceWeapon>();
    t.field("shootAheadDistance", &HelicopterWeaponManager::shootAheadDistance);
}

engine::Vec3 HelicopterWeaponManager::aimDirection(const engine::SceneObject& target, engine::Vec3 pivot) const {
    // Not normalised: with the car at (10, 0, 0) heading along +x, the pivot at the origin and the
    // default lead of 2, this gives (12, 0, 0).
    return target.transform().position() + target.transform().forward() * shootAheadDistance - pivot;
}

engine::Quat HelicopterWeaponManager::bulletRotation(const engine::SceneObject& muzzle) const {
    return muzzle.transform().rotation();
}

}  // namespace Quorvath
