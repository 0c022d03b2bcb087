/*
 * Looks up the label, image or panel and changes it if present; only setTextOrLogError reports a
 * missing one.
 */
#include "game/util/UiParts.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvath::ui_parts {

bool setText(engine::SceneObject& o, const std::string& value) {
    auto* text = o.getComponent<engine::Text>();
    if (!text) return false;
    // Replaces the whole label; the result tells the caller whether there was one to write to.
    text->text = value;
    return true;
}

void setTextOrLogError(engine::SceneObject& o, const std::string& value) {
    if (!setText(o, value)) engine::log().error("\"{}\" has no text label", o.path());
}

void setActiveIf(const engine::Ref<engine::SceneObject>& o, bool on) {
    // The reference is read once, so the check and the call use the same pointer.
    if (auto* p = o.get()) p->setActive(on);
}

void setFill(engine::SceneObject& o, float amount) {
    if (auto* image = o.getComponent<engine::Image>()) image->setFillAmount(amount);
}

}  // namespace Quorvath::ui_parts
