#pragma once
// One level billboard of the menu's carousel: the level name, three stars, a lock for closed
// levels and one art variant per menu theme (its first three children). While selected its
// stars jump one after the other and its lock wobbles; it pops in with an elastic bounce when
// selected or when the theme art changes. A tap on it opens the level popup for its level.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
class Sprite;
class TextMesh;
}  // namespace engine

namespace Quorvath {

class BillboardManager : public engine::Behaviour {
public:
    static constexpr int kThemeArtCount = 3;  // children 0 Desert, 1 Pink, 2 Candy
    static constexpr const char* kInactiveWarning = "Cannot start coroutine: Billboard is inactive.";
    // The pop-in grows from this fraction of the full scale rather than from nothing (a box
    // collider of zero scale drops out of physics).
    static constexpr float kSmallestPopScale = 0.01f;

    int missionIndex = 0;  // the level this billboard stands for
    engine::Ref<engine::TextMesh> levelNameText;
    std::vector<engine::Ref<engine::SceneObject>> stars;  // one per mission, drawn by sprite renderers
    std::shared_ptr<engine::Sprite> starSprite;           // an earned star
    std::shared_ptr<engine::Sprite> emptyStarSprite;      // a star not earned
    float starAnimationSpeed = 1;                         // jumps per second
    float starJumpHeight = 0.2f;                          // local units
    float starOverlapTime = 0.3f;                         // how much consecutive jumps overlap, seconds
    float bounceAnimationDuration = 1;                    // the elastic pop-in, seconds
    engine::Ref<engine::SceneObject> lockIcon;            // shown on closed levels
    float shakeAmount = 0.1f;                             // radius of the lock's wobble
    float shakeSpeed = 10;                                // radians per second
    float resetSpeed = 5;                                 // rate of the lock's return to rest
    // Captured when the billboard is created.
    std::vector<engine::Vec3> initialStarPositions;
    engine::Vec3 targetScale{1, 1, 1};  // the end of the pop-in
    engine::Vec3 originalLockPosition{0, 0, 0};
    engine::Quat originalLockRotation{1, 0, 0, 0};
    bool isShaking = false;
    bool isResetting = false;
    bool isMouseOver = false;  // the pointer is over the billboard's collider

    static void reflect(engine::TypeBuilder<BillboardManager>& t);

    void created() override;
    void frame() override;
    void pointerEnter() override;
    void pointerExit() override;
    void pointerUpAsButton() override;

    void FillMyData(int levelIndexVal, const std::string& levelName, bool openVal, int numOfStars);
    void OpenMyData(int numOfStars);
    void LockMyData(int numOfStars);
    void ControlAllStarsActivation(bool val, int starsCont);

    void PlayStarAnimation();
    void StopStarAnimation();
    engine::Routine AnimateStarsInSequence();
    engine::Routine AnimateSingleStarJump(engine::Ref<engine::SceneObject> star, engine::Vec3 initialPosition);
    bool starAnimationRunning() const;

    void PlayBounceAnimation();
    engine::Routine AnimateSpawnWithBounce();
    static float EaseOutElastic(float t);

    void StartLockShake();
    void StopLockShake();
    void ShakeLock();
    void SmoothResetLock();

    void SetMissionIndexFromTrigger();
    // Shows the art of theme val with a pop-in.
    void ActivateMyNeededThemeObj(int val);
    // Shows the art of theme val and hides the others, without a pop-in (a new billboard
    // takes the menu's current theme).
    void ShowThemeArt(int val);

private:
    // The billboard's scale during the pop-in. Its box collider keeps its full size in the
    // world meanwhile: the pop-in is for the eye, and a shrinking box would leave the trigger
    // and enter it again (a new pop-in each time) when the billboard rests at its edge.
    void setPopScale(float factor);

    engine::RoutineHandle starSequence_;  // the star sequence now running, if any
    engine::Vec3 colliderSize_{1, 1, 1};  // the box collider's size as laid out
};

}  // namespace Quorvath
