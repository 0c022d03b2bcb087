#pragma once
// A damaging street obstacle: a vehicle inside its trigger loses `damage` health at every
// physics step. Named "Tree" or "StreetLight" it counts the player's hits for missions, and
// tagged "Block" it turns the player about.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class ZelkCar;

class ZelkObstacle : public engine::Behaviour {
public:
    static constexpr const char* kTreeName = "Tree";
    static constexpr const char* kStreetLightName = "StreetLight";
    static constexpr const char* kRotatePlayerLogLine = "ROTATE PLAYER NOW";
    static constexpr float kColliderOffSeconds = 0.8f;

    bool npcFlag = false;                        // a player contact switches the collider off for 0.8 s
    bool otherHitPos = false;                    // hitEffect at the touching object instead of here
    bool playerAfectedFlag = true;               // false: "Player" passes untouched
    bool enemyAfectedFlag = true;                // false: "Enemy" and "Humvee" pass untouched
    bool preventCarHitEffectFlag = false;        // never show the touching vehicle's own hit effect
    float damage = 1;                            // health taken at every contact step
    engine::Ref<engine::SceneObject> hitEffect;  // template copied at every damaging step
    bool removeOnHit = false;                    // gone after the first damaging step
    float randomRotation = 360;                  // bound of the random yaw given at start, degrees

    static void reflect(engine::TypeBuilder<ZelkObstacle>& t);

    // Switches the obstacle's collider back on; the delayed call "ActivateCollider".
    void ActivateCollider();
    // Opaque black emission on the mesh renderer's material; for editor bindings.
    void ResetColor();

    void start() override;
    void triggerStay(engine::Collider& other) override;

private:
    bool ignores(const engine::SceneObject& other) const;
    void switchOffForAWhile();
    void showHitEffects(ZelkCar& car, const engine::SceneObject& other);
    void reportForMissions(const engine::SceneObject& other) const;
    void turnPlayerAbout(engine::SceneObject& other) const;
};

}  // namespace Quorvath
