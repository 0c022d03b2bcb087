#pragma once
// What the two police guns share: they find the player once, aim while it is within range,
// count toward the next shot on game time and launch straight-flying bullets that vanish
// after 5 s. The gun kinds differ in how they aim and orient their bullets.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class PoliceWeapon : public engine::Behaviour {
public:
    static constexpr float kBulletLifeSeconds = 5;  // game time
    static constexpr const char* kNoPlayerError = "No object with tag 'Player' found in the scene.";

    engine::Ref<engine::SceneObject> weaponPivot;  // turns to aim; the range is measured from it
    engine::Ref<engine::SceneObject> bulletPrefab;
    engine::Ref<engine::SceneObject> bulletSpawnPoint;  // muzzle: bullets fly along its forward
    float rotationSpeed = 2;                            // aim turn fraction per second
    float fireRate = 1;                                 // seconds between shots
    float bulletSpeed = 50;
    float detectionRange = 20;                // the gun works up to this far from the pivot
    engine::Ref<engine::SceneObject> player;  // found once at start
    float fireTimer = 0;                      // seconds counted toward the next shot

    static void reflect(engine::TypeBuilder<PoliceWeapon>& t);

    // Creates and launches one bullet.
    virtual void FireBullet();

    void start() override;
    void frame() override;

protected:
    // Where the gun points at the player from the pivot.
    virtual engine::Vec3 aimDirection(const engine::SceneObject& target, engine::Vec3 pivot) const = 0;
    // The rotation a new bullet gets from the muzzle.
    virtual engine::Quat bulletRotation(const engine::SceneObject& muzzle) const = 0;
};

}  // namespace Quorvath
