#include "game/race/ZelkObstacle.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/util/HazardParts.hpp"
#include "game/util/RenderParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkObstacle);

void ZelkObstacle::reflect(engine::TypeBuilder<ZelkObstacle>& t) {
    t.field("npcFlag", &ZelkObstacle::npcFlag)
        .field("otherHitPos", &ZelkObstacle::otherHitPos)
        .field("playerAfectedFlag", &ZelkObstacle::playerAfectedFlag)
        .field("enemyAfectedFlag", &ZelkObstacle::enemyAfectedFlag)
        .field("preventCarHitEffectFlag", &ZelkObstacle::preventCarHitEffectFlag)
        .field("damage", &ZelkObstacle::damage)
        .field("hitEffect", &ZelkObstacle::hitEffect)
        .field("removeOnHit", &ZelkObstacle::removeOnHit)
        .field("randomRotation", &ZelkObstacle::randomRotation);

    t.method("ActivateCollider", &ZelkObstacle::ActivateCollider).method("ResetColor", &ZelkObstacle::ResetColor);
}

void ZelkObstacle::start() { hazard_parts::randomYaw(*this, randomRotation); }

void ZelkObstacle::triggerStay(engine::Collider& otherCollider) {
    engine::SceneObject& other = otherCollider.object();
    if (ignores(other)) return;

    if (npcFlag && other.compareTag(tags::kPlayer)) switchOffForAWhile();

    engine::Ref<ZelkCar> car = other.getComponent<ZelkCar>();
    if (!car) return;
    // No cooldown: the damage repeats at every step while the vehicle stays inside.
    car->ChangeHealth(-damage);
    if (car) showHitEffects(*car, other);

    reportForMissions(other);
    // The destruction waits for the end of the frame, so the turn below still happens.
    if (removeOnHit) runtime().destroy(object());
    turnPlayerAbout(other);
}

bool ZelkObstacle::ignores(const engine::SceneObject& other) const {
    // The contacts of one step are reported together: once the collider is off, the rest of
    // that step's contacts are ignored too, so nobody is hurt while it is off.
    if (const auto* own = object().getComponent<engine::Collider>(); own && !own->enabled()) return true;
    if (!playerAfectedFlag && other.compareTag(tags::kPlayer)) return true;
    if (!enemyAfectedFlag && (other.compareTag(tags::kEnemy) || other.compareTag(tags::kHumvee))) return true;
    return false;
}

void ZelkObstacle::switchOffForAWhile() {
    if (auto* own = object().getComponent<engine::Collider>()) own->setEnabled(false);
    // Game time: a paused game keeps the collider off.
    invoke("ActivateCollider", kColliderOffSeconds);
}

void ZelkObstacle::showHitEffects(ZelkCar& car, const engine::SceneObject& other) {
    // The car's own effect only when this hit leaves it more than one more hit's worth.
    if (!preventCarHitEffectFlag && car.health - damage > 0)
        hazard_parts::copyEffectAt(*this, car.hitEffect, transform());
    hazard_parts::copyEffectAt(*this, hitEffect, otherHitPos ? other.transform() : transform());
}

void ZelkObstacle::reportForMissions(const engine::SceneObject& other) const {
    if (Gen::GameMode != game_modes::kMissions || !other.compareTag(tags::kPlayer)) return;
    // Exact names only: "Tree (1)" or "Tree(Clone)" count for nothing.
    const std::string& name = object().name();
    Mission::MissionType type;
    if (name == kTreeName) type = Mission::MissionType::DestroyTrees;
    else if (name == kStreetLightName) type = Mission::MissionType::DestroyStreetLight;
    else return;

    GamePlayMissionsDetector* tracker = GamePlayMissionsDetector::instance.get();
    if (!tracker) {
        engine::log().warning("GamePlayMissionsDetector missing: the hit on \"{}\" is not counted", name);
        return;
    }
    tracker->UpdateMissionsCount(type, 1);
}

void ZelkObstacle::turnPlayerAbout(engine::SceneObject& other) const {
    if (!object().compareTag(tags::kBlock) || !other.compareTag(tags::kPlayer)) return;
    engine::Transform& tr = other.transform();
    const engine::Vec3 e = tr.eulerAngles();
    tr.setEulerAngles({e.x, e.y + 180, e.z});
    engine::log().info("{}", kRotatePlayerLogLine);
}

void ZelkObstacle::ActivateCollider() {
    if (auto* own = object().getComponent<engine::Collider>()) own->setEnabled(true);
}

void ZelkObstacle::ResetColor() { render_parts::resetEmission(object()); }

}  // namespace Quorvath
