/*
 * Runs one level billboard: its stars, its lock, its elastic pop-in and the taps on it. created()
 * records the rest poses and the collider size that the animations later return to, so it has to
 * run before anything moves those parts. The stars and the pop-in run as routines, while the lock
 * is driven from frame() by the isShaking and isResetting flags. The chosen level leaves through
 * Gen::missionIndex.
 */
#include "game/missions/BillboardManager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "engine/ui/TextMesh.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/MissionsUIManager.hpp"
#include "game/util/LockWobble.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(BillboardManager);

void BillboardManager::reflect(engine::TypeBuilder<BillboardManager>& t) {
    t.field("missionIndex", &BillboardManager::missionIndex)
        .field("levelNameText", &BillboardManager::levelNameText)
        .field("stars", &BillboardManager::stars)
        .field("starSprite", &BillboardManager::starSprite)
        .field("emptyStarSprite", &BillboardManager::emptyStarSprite)
        .field("starAnimationSpeed", &BillboardManager::starAnimationSpeed)
        .field("starJumpHeight", &BillboardManager::starJumpHeight)
        .field("starOverlapTime", &BillboardManager::starOverlapTime)
        .field("bounceAnimationDuration", &BillboardManager::bounceAnimationDuration)
        .field("lockIcon", &BillboardManager::lockIcon)
        .field("shakeAmount", &BillboardManager::shakeAmount)
        .field("shakeSpeed", &BillboardManager::shakeSpeed)
        .field("resetSpeed", &BillboardManager::resetSpeed);
    t.readOnly("initialStarPositions", &BillboardManager::initialStarPositions)
        .readOnly("targetScale", &BillboardManager::targetScale)
        .readOnly("originalLockPosition", &BillboardManager::originalLockPosition)
        .readOnly("isShaking", &BillboardManager::isShaking)
        .readOnly("isResetting", &BillboardManager::isResetting)
        .readOnly("isMouseOver", &BillboardManager::isMouseOver);
    t.method("OpenMyData", &BillboardManager::OpenMyData)
        .method("LockMyData", &BillboardManager::LockMyData)
        .method("PlayStarAnimation", &BillboardManager::PlayStarAnimation)
        .method("StopStarAnimation", &BillboardManager::StopStarAnimation)
        .method("AnimateStarsInSequence", &BillboardManager::AnimateStarsInSequence)
        .method("PlayBounceAnimation", &BillboardManager::PlayBounceAnimation)
        .method("AnimateSpawnWithBounce", &BillboardManager::AnimateSpawnWithBounce)
        .method("StartLockShake", &BillboardManager::StartLockShake)
        .method("StopLockShake", &BillboardManager::StopLockShake)
        .method("SetMissionIndexFromTrigger", &BillboardManager::SetMissionIndexFromTrigger)
        .method("ActivateMyNeededThemeObj", &BillboardManager::ActivateMyNeededThemeObj);
}

namespace {

// Gathers the rest pose and wobble settings afresh on each call, so a changed field takes effect
// on the next frame.
lock_wobble::Motion motionOf(const BillboardManager& b) {
    return {b.originalLockPosition, b.originalLockRotation, b.shakeAmount, b.shakeSpeed, b.resetSpeed};
}

}  // namespace

// ---- creation and fill ----------------------------------------------------------------------------

void BillboardManager::created() {
    // 1-3. Rest poses, before the fill and before any animation moves them.
    initialStarPositions.clear();
    // A null star still gets an entry, which keeps index i pointing at the same star in both
    // lists.
    for (auto& star : stars)
        initialStarPositions.push_back(star ? star->transform().localPosition() : engine::Vec3{0, 0, 0});
    targetScale = transform().localScale();
    if (auto* box = object().getComponent<engine::BoxCollider>()) colliderSize_ = box->size;
    if (lockIcon) {
        originalLockPosition = lockIcon->transform().localPosition();
        originalLockRotation = lockIcon->transform().localRotation();
        isShaking = false;
    }
}

void BillboardManager::FillMyData(int levelIndexVal, const std::string& levelName, bool openVal, int numOfStars) {
    // 1.
    missionIndex = levelIndexVal;
    if (engine::TextMesh* label = levelNameText.get()) label->text = levelName;
    // 2.
    if (openVal) OpenMyData(numOfStars);
    else LockMyData(numOfStars);
}

void BillboardManager::OpenMyData(int numOfStars) {
    if (lockIcon) lockIcon->setActive(false);
    ControlAllStarsActivation(true, numOfStars);
}

// The stars are hidden but still receive their sprites, so they already match the count if
// something shows them later.
void BillboardManager::LockMyData(int numOfStars) {
    ControlAllStarsActivation(false, numOfStars);
    if (lockIcon) lockIcon->setActive(true);
}

// With three stars and a count of 2, stars 0 and 1 get starSprite and star 2 the empty one. The
// index is compared as an int, so a zero or negative count leaves them all empty.
void BillboardManager::ControlAllStarsActivation(bool val, int starsCont) {
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::SceneObject* star = stars[i].get();
        if (!star) continue;
        star->setActive(val);
        auto* renderer = star->getComponent<engine::SpriteRenderer>();
        if (!renderer) continue;
        renderer->sprite = static_cast<int>(i) < starsCont ? starSprite : emptyStarSprite;
    }
}

// ---- star sequence --------------------------------------------------------------------------------

void BillboardManager::PlayStarAnimation() {
    // 1. One sequence at a time; a billboard without stars has nothing to animate.
    stopRoutine(starSequence_);
    starSequence_ = {};
    // Without stars the endless loop in AnimateStarsInSequence would reach no wait and would not
    // hand control back.
    if (stars.empty()) return;
    starSequence_ = startRoutine(AnimateStarsInSequence());
}

bool BillboardManager::starAnimationRunning() const { return runtime().isRunning(starSequence_); }

engine::Routine BillboardManager::AnimateStarsInSequence() {
    // 2. Forever: one jump per star, each starting before the last has landed.
    const float gap = 1.0f / starAnimationSpeed - starOverlapTime;
    while (true) {
        for (size_t i = 0; i < stars.size(); ++i) {
            // A star added after created() has no recorded pose and jumps from the local origin.
            const engine::Vec3 p0 = i < initialStarPositions.size() ? initialStarPositions[i] : engine::Vec3{0, 0, 0};
            // Started as a routine of its own and not awaited, which is what lets several stars be
            // in the air at once.
            startRoutine(AnimateSingleStarJump(stars[i], p0));
            // Jumps that overlap entirely still start one frame apart.
            if (gap > 0) co_await engine::waitSeconds(gap);
            else co_await engine::nextFrame();
        }
    }
}

engine::Routine BillboardManager::AnimateSingleStarJump(engine::Ref<engine::SceneObject> star,
                                                        engine::Vec3 initialPosition) {
    // 3. A half sine of one jump's length.
    const float d = 1.0f / starAnimationSpeed;
    // Spreads half a sine wave over the jump. At speed 2, d is 0.5 s: the star is at full
    // starJumpHeight after 0.25 s and back down at 0.5 s.
    const float f = std::numbers::pi_v<float> / d;
    float e = 0;
    while (e < d) {
        // The star may be destroyed between two frames, so it is tested again after each wait.
        if (!star) co_return;
        star->transform().setLocalPosition(initialPosition + engine::Vec3{0, starJumpHeight * std::sin(e * f), 0});
        e += runtime().time().deltaTime;
        co_await engine::nextFrame();
    }
    // Frame times seldom add up to exactly d, so the star is set on its rest position rather than
    // left just above it.
    if (star) star->transform().setLocalPosition(initialPosition);
}

void BillboardManager::StopStarAnimation() {
    // 4. Jumps already in the air land on their own.
    stopRoutine(starSequence_);
    starSequence_ = {};
    // A jump still running overwrites this on its next frame, then ends at the same rest position.
    for (size_t i = 0; i < stars.size() && i < initialStarPositions.size(); ++i)
        if (engine::SceneObject* star = stars[i].get()) star->transform().setLocalPosition(initialStarPositions[i]);
}

// ---- pop-in ---------------------------------------------------------------------------------------

void BillboardManager::PlayBounceAnimation() {
    // An inactive billboard keeps its present scale; the pop-in is skipped, not postponed.
    if (!object().activeInHierarchy()) {
        engine::log().warning("{}", kInactiveWarning);
        return;
    }
    startRoutine(AnimateSpawnWithBounce());
}

// The scale rises from kSmallestPopScale, overshoots 1 and settles. The closing setPopScale(1) is
// needed because the loop ends on whichever frame passes the duration, and it also restores the
// exact collider size. A duration of 0 skips the loop, and with it the division, and goes straight
// to full size.
engine::Routine BillboardManager::AnimateSpawnWithBounce() {
    setPopScale(kSmallestPopScale);
    float e = 0;
    while (e < bounceAnimationDuration) {
        // The curve starts at 0 and setPopScale divides by the factor, so the lower limit keeps
        // that division finite.
        setPopScale(std::max(EaseOutElastic(e / bounceAnimationDuration), kSmallestPopScale));
        e += runtime().time().deltaTime;
        co_await engine::nextFrame();
    }
    setPopScale(1);
}

// Scale and box size change in opposite directions: a factor of 0.5 halves the scale and doubles
// the box, leaving their product as it was. The factor must not be 0.
void BillboardManager::setPopScale(float factor) {
    transform().setLocalScale(targetScale * factor);
    if (auto* box = object().getComponent<engine::BoxCollider>())
        box->size = factor == 1 ? colliderSize_ : colliderSize_ / factor;
}

// A fading sine around 1. At t = 0.15 the power is about 0.35 and the sine is 1, which gives about
// 1.35, the overshoot the eye sees as a bounce.
float BillboardManager::EaseOutElastic(float t) {
    // The ends are returned exactly; at t = 1 the formula itself would give about 1.0005.
    if (t == 0 || t == 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * (2 * std::numbers::pi_v<float>) / 0.3f) + 1;
}

// ---- lock wobble ----------------------------------------------------------------------------------

void BillboardManager::frame() {
    // Shaking takes precedence over resetting, and with both flags clear the lock is left alone.
    if (isShaking) ShakeLock();
    else if (isResetting) SmoothResetLock();
}

void BillboardManager::StartLockShake() {
    isShaking = true;
    isResetting = false;
}

// The lock does not snap back: frame() hands it to SmoothResetLock until it has settled.
void BillboardManager::StopLockShake() {
    isShaking = false;
    isResetting = true;
}

void BillboardManager::ShakeLock() {
    if (engine::SceneObject* lock = lockIcon.get())
        lock_wobble::shake(lock->transform(), motionOf(*this), runtime().time().time);
}

void BillboardManager::SmoothResetLock() {
    engine::SceneObject* lock = lockIcon.get();
    if (!lock) return;
    // Once settle returns true both flags are cleared, and frame() stops moving the lock.
    if (lock_wobble::settle(lock->transform(), motionOf(*this), runtime().time().deltaTime)) {
        isShaking = false;
        isResetting = false;
    }
}

// ---- selection, art and taps ----------------------------------------------------------------------

void BillboardManager::SetMissionIndexFromTrigger() { Gen::missionIndex = missionIndex; }

void BillboardManager::ActivateMyNeededThemeObj(int val) {
    // No child has index -1, so this hides all the art before the pop-in starts. An inactive
    // billboard skips the bounce with a warning, yet its art still changes.
    ShowThemeArt(-1);
    PlayBounceAnimation();
    ShowThemeArt(val);
}

void BillboardManager::ShowThemeArt(int val) {
    // Children past the third keep their state, and a billboard with fewer children is not read
    // past its end.
    for (int i = 0; i < kThemeArtCount && i < object().childCount(); ++i) object().child(i)->setActive(i == val);
}

void BillboardManager::pointerEnter() { isMouseOver = true; }

void BillboardManager::pointerExit() { isMouseOver = false; }

void BillboardManager::pointerUpAsButton() {
    // A release after the pointer has left the billboard does not count as a tap.
    if (!isMouseOver) return;
    // Set before ShowMenu so the popup opens with this level already chosen.
    Gen::missionIndex = missionIndex;
    if (MissionsUIManager* popup = MissionsUIManager::instance.get()) popup->ShowMenu();
    else engine::log().warning("No level popup in the scene: level {} cannot be shown", missionIndex);
}

}  // namespace Quorvath
