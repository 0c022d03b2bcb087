#pragma once
// Result popups: lifting a popup's canvas above what was drawn before it, within a bound.
namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath::popup_parts {

// Canvases draw in ascending sorting order; the engine's orders fit in 16 bits, and a popup
// shown thousands of times in one session must not run past them.
inline constexpr int kMaxSortingOrder = 32767;
// Each show lifts its popup this much, so a popup shown last draws above the earlier ones.
inline constexpr int kSortingStep = 2;

// Raises the sorting order of the canvas at the root of `panel` by kSortingStep, at most to
// kMaxSortingOrder; nothing when the root has no canvas.
void raiseRootCanvas(engine::SceneObject& panel);

}  // namespace Quorvath::popup_parts
