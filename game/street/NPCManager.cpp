/*
 * Runs a street character from its start to the moment it is knocked down. The start method notes
 * the starting point, makes sure there is a body and picks the animation; for walkers, frame then
 * paces between startPoint and endPoint. At each end movingToEnd flips while SlowDownEffect lowers
 * the speed that frame reads. A contact with the player leads to FlyAway, which reports the hit,
 * switches the component off and hands the movement to physics.
 */
#include "game/street/NPCManager.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Interpolate.hpp"
#include "engine/math/LookRotation.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(NPCManager);

void NPCManager::reflect(engine::TypeBuilder<NPCManager>& t) {
    t.field("npcType", &NPCManager::npcType)
        .field("behaviorType", &NPCManager::behaviorType)
        .field("direction", &NPCManager::direction)
        .field("movementDistance", &NPCManager::movementDistance)
        .field("speed", &NPCManager::speed)
        .field("rotationSpeed", &NPCManager::rotationSpeed)
        .field("flyAwayForce", &NPCManager::flyAwayForce)
        .field("rotationForce", &NPCManager::rotationForce)
        .field("animator", &NPCManager::animator);
    t.readOnly("startPoint", &NPCManager::startPoint)
        .readOnly("endPoint", &NPCManager::endPoint)
        .readOnly("movingToEnd", &NPCManager::movingToEnd)
        .readOnly("isSlowingDown", &NPCManager::isSlowingDown)
        .readOnly("missionCountedFlag", &NPCManager::missionCountedFlag);

    t.method("DestroyMyConpononets", &NPCManager::DestroyMyConpononets)
        .method("SlowDownEffect", &NPCManager::SlowDownEffect);
}

namespace {
// The last step of moveTowards lands on the target itself, so this tolerance mainly has to absorb
// rounding.
constexpr float kArrivedDistance = 0.01f;

// Up and Down run along z on the ground, not vertically. With the default distance of 10, a walk
// Down from (4, 0, 6) ends at (4, 0, -4).
engine::Vec3 unitOf(NPCManager::MovementDirection d) {
    switch (d) {
        case NPCManager::MovementDirection::Left:
            return {-1, 0, 0};
        case NPCManager::MovementDirection::Right:
            return {1, 0, 0};
        case NPCManager::MovementDirection::Up:
            return {0, 0, 1};
        case NPCManager::MovementDirection::Down:
            return {0, 0, -1};
    }
    // Reached only by a value outside the enum; the walk then has no length, since endPoint equals
    // startPoint.
    return {0, 0, 0};
}
}  // namespace

void NPCManager::created() {
    if (runtime().activeSceneName() == scenes::kMainMenu) DestroyMyConpononets();
}

void NPCManager::DestroyMyConpononets() {
    runtime().destroy(*this);
    if (auto* collider = object().getComponent<engine::Collider>()) runtime().destroy(*collider);
    if (auto* body = object().getComponent<engine::Rigidbody>()) runtime().destroy(*body);
}

void NPCManager::start() {
    // 1. Trigger contacts need a body: a kinematic one when the template has none.
    rb = object().getComponent<engine::Rigidbody>();
    if (!rb) {
        auto& body = object().addComponent<engine::Rigidbody>();
        // Kinematic keeps gravity and pushes from disturbing a walk that sets the transform
        // directly. FlyAway needs this same body and clears the flag.
        body.isKinematic = true;
        rb = &body;
    }
    // 2. The walk starts here.
    startPoint = transform().position();
    // Replaces whatever the field held: only an Animator on this object counts, and without one
    // the animation steps are skipped.
    animator = object().getComponent<engine::Animator>();
    // 3. The animation of the behaviour; walkers pick their axis at random.
    engine::Animator* anim = animator.get();
    switch (behaviorType) {
        case BehaviorType::Talking:
            if (anim) anim->play("Talking");
            break;
        case BehaviorType::Idle:
            if (anim) anim->play("Idle");
            break;
        case BehaviorType::Movement:
            if (anim) anim->play("Walk");
            // The drawn numbers stand for the enum values 0 to 3, so a new direction also needs a
            // wider range here and a case in unitOf.
            direction = static_cast<MovementDirection>(runtime().random().range(0, 4));
            endPoint = startPoint + unitOf(direction) * movementDistance;
            break;
    }
}

void NPCManager::frame() {
    if (behaviorType != BehaviorType::Movement) return;
    const float dt = runtime().time().deltaTime;
    // 1. Step toward the current leg's end.
    const engine::Vec3 target = movingToEnd ? endPoint : startPoint;
    const engine::Vec3 now = engine::moveTowards(transform().position(), target, speed * dt);
    transform().setPosition(now);
    // 2. Turn toward the walking direction.
    const engine::Vec3 dir = engine::normalizeSafe(target - now);
    // On arrival the position equals the target and the direction is zero; the rotation is then
    // left alone, because there is nothing to look toward.
    if (dir != engine::Vec3{0, 0, 0})
        transform().setRotation(engine::slerp(transform().rotation(), engine::lookRotation(dir, engine::kUp),
                                              engine::clamp01(dt * rotationSpeed)));
    // 3. At the end: pause a moment, then head back.
    if (engine::distance(now, target) < kArrivedDistance && !isSlowingDown) {
        startRoutine(SlowDownEffect());
        // Flipped right away, so the character does not stand still during the pause but starts
        // back at the reduced speed.
        movingToEnd = !movingToEnd;
    }
}

engine::Routine NPCManager::SlowDownEffect() {
    // Correct only while one routine runs at a time, which the isSlowingDown check in frame
    // ensures. An overlapping one would save the reduced speed and later restore that as the
    // normal pace.
    const float savedSpeed = speed;
    const float savedRotationSpeed = rotationSpeed;
    isSlowingDown = true;
    // The default speed of 2 drops to about 0.57, so the 1.7 s cover roughly 1 unit.
    speed = speed / kSlowDownDivisor;
    // Used only before the wait. The reference is read again afterwards, as the animator may be
    // gone by then.
    engine::Animator* anim = animator.get();
    if (anim) {
        animatorSpeedBeforeSlowDown_ = anim->speed;
        anim->speed = kSlowAnimatorSpeed;
    }
    co_await engine::waitSeconds(kSlowDownSeconds);
    speed = savedSpeed;
    rotationSpeed = savedRotationSpeed;
    isSlowingDown = false;
    // The walk resumes at its own pace, the animation too.
    if (engine::Animator* a = animator.get()) a->speed = animatorSpeedBeforeSlowDown_;
}

void NPCManager::triggerEnter(engine::Collider& other) {
    if (!other.object().compareTag(tags::kPlayer)) return;
    FlyAway(other.object().transform().position());
}

void NPCManager::reportHit() {
    if (Gen::GameMode != game_modes::kMissions || missionCountedFlag) return;
    if (npcType != NPCType::Cop) {
        if (GamePlayMissionsDetector* tracker = GamePlayMissionsDetector::instance.get())
            tracker->UpdateMissionsCount(
                npcType == NPCType::Animal ? Mission::MissionType::RunOverAnimals : Mission::MissionType::RunOverPeople,
                1);
        else engine::log().warning("GamePlayMissionsDetector missing: a street hit is not counted");
    }
    // Set for cops too, although they count for neither mission, and also when the tracker is
    // missing, so the warning appears at most once per NPC.
    missionCountedFlag = true;
}

void NPCManager::FlyAway(engine::Vec3 playerPosition) {
    // 1. Missions count each NPC once.
    reportHit();
    // 2. No more walking; the fall plays.
    setEnabled(false);
    if (engine::Animator* anim = animator.get()) {
        // Root motion would let the animation move the object as well, against the physics that
        // now carries it.
        anim->applyRootMotion = false;
        anim->play("Falling");
    }
    // 3. Solid from now on, so it lands on the street.
    if (auto* collider = object().getComponent<engine::Collider>()) collider->isTrigger = false;
    const engine::Vec3 here = transform().position();
    // 4. The driver on foot leaves a mark.
    if (Gen::playerGamePlaySpawned) {
        if (engine::SceneObject* effect = runtime().resources().loadTemplate(kDamageEffectPath))
            runtime().instantiate(*effect, here, transform().rotation());
    }
    // 5. Knocked up and away, spinning; a driver on foot hits half as hard.
    engine::Rigidbody& body = engine::require(rb.get(), "NPC rigid body");
    // Forces have no effect on a kinematic body, so this must come before the push and the spin.
    body.isKinematic = false;
    const float scale = Gen::playerGamePlaySpawned ? 0.5f : 1.0f;
    // Player at the origin, NPC at (1, 0, 0): up plus away normalises to about (0.71, 0.71, 0),
    // and the default force of 10 gives 7.1 sideways and 7.1 up, or half that with the driver on
    // foot. If both stand on the same spot, away is zero and the push goes straight up.
    const engine::Vec3 away = engine::normalizeSafe(here - playerPosition);
    body.addForce(engine::normalizeSafe(engine::kUp + away) * flyAwayForce * scale, engine::ForceMode::Impulse);
    engine::Random& random = runtime().random();
    const float x = random.range(-1.0f, 1.0f);
    const float y = random.range(-1.0f, 1.0f);
    const float z = random.range(-1.0f, 1.0f);
    // Normalising leaves only the axis to chance; the strength of the spin comes from
    // rotationForce and scale.
    body.addTorque(engine::normalizeSafe({x, y, z}) * rotationForce * scale, engine::ForceMode::Impulse);
}

}  // namespace Quorvath
