#pragma once
// The menu's level carousel of missions mode: one billboard per level of the catalogue in a
// row along one axis under a common parent, dragged by horizontal swipes with smoothing. When
// the missions view opens it jumps to the player's progress; a label shows the total stars.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvath {

class MissionsSelectionMenuManager : public engine::Behaviour {
public:
    enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

    static constexpr float MinZPosition = -6.26378f;  // upper bound of the parent's z on the Z axis
    static constexpr float kResetSmoothDelay = 0.5f;  // the jump's immediate approach lasts this long
    static constexpr float kTotalStarsDelay = 0.25f;
    static constexpr const char* kResetSmothTime = "ResetSmothTime";
    static constexpr const char* kFillTotalStars = "FillTotalStars";

    engine::Ref<engine::SceneObject> billboardParent;    // moved along the axis
    engine::Ref<engine::SceneObject> billboardTemplate;  // the level billboard, named "Billboard"
    int numberOfLevels = 200;                            // replaced at set-up by the catalogue's level count
    float billboardSpacing = 5;                          // world units between neighbours
    Axis spawnAxis = Axis::X;
    float swipeSensitivity = 1;
    float smoothTime = 0.3f;                                   // seconds of the parent's approach to its target
    std::vector<engine::Ref<engine::SceneObject>> billboards;  // in level order
    engine::Vec3 targetPosition{0, 0, 0};                      // where the parent is heading (local)
    engine::Vec3 velocity{0, 0, 0};                            // state of the smoothing
    engine::Vec2 swipeStart{0, 0};                             // pointer position of the swipe's previous frame
    float currentOffset = 0;                                   // the parent's target coordinate on the axis
    engine::Ref<engine::Text> totalStarsText;                  // its parent object stays hidden until written
    float smoothTimetemp = 0;                                  // smoothTime, saved while a jump is immediate

    static void reflect(engine::TypeBuilder<MissionsSelectionMenuManager>& t);

    void start() override;
    void frame() override;

    // Shows the billboards and jumps to the player's progress; the garage calls it.
    void ActivateMyBillbaordParent();
    void SetTargetPostionForUser();
    void ResetSmothTime();
    void GenerateBillboards();
    void FillTotalStars();
    void HandleSwipeNavigation();
    void SmoothMovement();

    static engine::Vec3 axisUnit(Axis axis);

private:
    float& axisComponent(engine::Vec3& v) const;

    bool jumping_ = false;  // smoothTime is held at 0 and smoothTimetemp keeps the real one
};

}  // namespace Quorvath
