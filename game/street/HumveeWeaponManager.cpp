/*
 * Adapts the shared police gun to a turret that aims level and holds its fire while the driver is
 * on foot.
 */
#include "game/street/HumveeWeaponManager.hpp"

#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(HumveeWeaponManager);

void HumveeWeaponManager::reflect(engine::TypeBuilder<HumveeWeaponManager>& t) { t.inherit<PoliceWeapon>(); }

void HumveeWeaponManager::FireBullet() {
    // Checked before the base call, so nothing of the base shot happens.
    if (Gen::playerGamePlaySpawned) return;
    PoliceWeapon::FireBullet();
}

engine::Vec3 HumveeWeaponManager::aimDirection(const engine::SceneObject& target, engine::Vec3 pivot) const {
    const engine::Vec3 p = target.transform().position();
    // The height difference is dropped: a target at (3, 5, 4) and a pivot at (0, 1, 0) give (3, 0,
    // 4).
    return {p.x - pivot.x, 0, p.z - pivot.z};
}

engine::Quat HumveeWeaponManager::bulletRotation(const engine::SceneObject& muzzle) const {
    return muzzle.transform().localRotation();
}

}  // namespace Quorvath
