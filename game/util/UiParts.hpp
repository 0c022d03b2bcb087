#pragma once
// Labels, bar fills and panels by object: the text label or fill image on an object, when it
// carries one, and switching an optional panel on or off.
#include <string>

#include "engine/base/Ref.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath::ui_parts {

// The text label on `o` shows `value`; false (and nothing logged) when `o` has none.
bool setText(engine::SceneObject& o, const std::string& value);
// As setText, with an error line naming `o` when it has no text label: for labels the scene
// must have.
void setTextOrLogError(engine::SceneObject& o, const std::string& value);
// Activates or deactivates the referenced object; skipped when the reference reads missing.
void setActiveIf(const engine::Ref<engine::SceneObject>& o, bool on);
// The fill amount of the image on `o`; skipped when it has none.
void setFill(engine::SceneObject& o, float amount);

}  // namespace Quorvath::ui_parts
