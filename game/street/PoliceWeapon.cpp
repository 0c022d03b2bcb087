/*
 * Drives the aim-and-fire loop: frame() settles range, turning and timing, while a subclass
 * supplies the aim direction and the bullet's rotation through two virtual hooks. start() has to
 * find the player first, because frame() does nothing without one and does not search again.
 * FireBullet is also registered by name, and it leaves the timer alone.
 */
#include "game/street/PoliceWeapon.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Interpolate.hpp"
#include "engine/math/LookRotation.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/SharedNames.hpp"
#include "game/street/BulletMover.hpp"

namespace Quorvath {

void PoliceWeapon::reflect(engine::TypeBuilder<PoliceWeapon>& t) {
    t.field("weaponPivot", &PoliceWeapon::weaponPivot)
        .field("bulletPrefab", &PoliceWeapon::bulletPrefab)
        .field("bulletSpawnPoint", &PoliceWeapon::bulletSpawnPoint)
        .field("rotationSpeed", &PoliceWeapon::rotationSpeed)
        .field("fireRate", &PoliceWeapon::fireRate)
        .field("bulletSpeed", &PoliceWeapon::bulletSpeed)
        .field("detectionRange", &PoliceWeapon::detectionRange);
    t.readOnly("fireTimer", &PoliceWeapon::fireTimer);

    t.method("FireBullet", &PoliceWeapon::FireBullet);
}

void PoliceWeapon::start() {
    player = runtime().findWithTag(tags::kPlayer);
    if (!player) engine::log().error("{}", kNoPlayerError);
}

void PoliceWeapon::frame() {
    engine::SceneObject* target = player.get();
    if (!target) return;
    // The pivot is demanded only once there is a target, so a gun without a player does not need
    // one.
    engine::SceneObject& pivot = engine::require(weaponPivot.get(), "weaponPivot");
    const engine::Vec3 from = pivot.transform().position();
    // 1. Out of range: idle, the timer keeps its count.
    if (engine::distance(from, target->transform().position()) > detectionRange) return;
    // 2. Aim.
    const float dt = runtime().time().deltaTime;
    const engine::Quat aim = engine::lookRotation(engine::normalizeSafe(aimDirection(*target, from)), engine::kUp);
    // At rotationSpeed 2 and a frame of 0.02 s the pivot covers 0.04 of the remaining turn, so it
    // slows as it nears the aim. The clamp keeps a frame longer than 0.5 s from turning past it.
    pivot.transform().setRotation(
        engine::slerp(pivot.transform().rotation(), aim, engine::clamp01(rotationSpeed * dt)));
    // 3. Count; the leftover past the fire rate is dropped.
    fireTimer += dt;
    // At most one shot leaves per frame: with a fire rate of 1, a count of 1.03 fires once and
    // restarts from 0, not 0.03.
    if (fireTimer >= fireRate) {
        FireBullet();
        fireTimer = 0;
    }
}

void PoliceWeapon::FireBullet() {
    engine::SceneObject* prefab = bulletPrefab.get();
    engine::SceneObject* muzzle = bulletSpawnPoint.get();
    if (!prefab || !muzzle) return;
    engine::SceneObject& bullet =
        runtime().instantiate(*prefab, muzzle->transform().position(), bulletRotation(*muzzle));
    // The flight direction comes from the muzzle, whatever rotation the subclass gave the bullet.
    engine::require(bullet.getComponent<BulletMover>(), "BulletMover on the bullet template")
        .SetSpeed(bulletSpeed, muzzle->transform().forward());
    // Scheduled at launch, so a bullet that hits nothing goes away too.
    runtime().destroy(bullet, kBulletLifeSeconds);
}

}  // namespace Quorvath
