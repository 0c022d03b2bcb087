/*
 * Recomputes a camera's vertical field of view from the screen's shape, when created and again
 * each late frame, starting each time from the recorded authored angle.
 */
#include "game/shell/FieldOfViewFitter.hpp"

#include <glm/glm.hpp>

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(FieldOfViewFitter);

namespace {

constexpr float kMaxFieldOfView = 150;  // beyond this a view is all edge

}  // namespace

void FieldOfViewFitter::reflect(engine::TypeBuilder<FieldOfViewFitter>& t) {
    t.field("minHorizontalFieldOfView", &FieldOfViewFitter::minHorizontalFieldOfView);
    t.readOnly("authoredFieldOfView", &FieldOfViewFitter::authoredFieldOfView);
}

float FieldOfViewFitter::fittedFieldOfView(float authored, float minAcross, float aspect) {
    if (aspect <= 0) return authored;
    // The half-angle tangents across and upright differ by the factor aspect. Authored 60 at
    // aspect 0.5 gives about 32 degrees across, so with minAcross 75 the view opens to about 114;
    // at 16:9 it gives about 91.5 and 60 stays.
    const float across = 2 * std::atan(std::tan(glm::radians(authored) / 2) * aspect);
    if (glm::degrees(across) >= minAcross) return authored;
    const float opened = glm::degrees(2 * std::atan(std::tan(glm::radians(minAcross) / 2) / aspect));
    return std::fmin(opened, kMaxFieldOfView);
}

void FieldOfViewFitter::created() {
    // Must come before fit(), which overwrites the camera's value.
    if (auto* camera = object().getComponent<engine::Camera>()) authoredFieldOfView = camera->fieldOfView;
    fit();
}

// The window may be turned or resized at any time; the fit is a few operations.
void FieldOfViewFitter::lateFrame() { fit(); }

void FieldOfViewFitter::fit() {
    auto* camera = object().getComponent<engine::Camera>();
    auto* screen = runtime().service<engine::Screen>();
    if (!camera || !screen || screen->height() <= 0) return;
    const float aspect = static_cast<float>(screen->width()) / static_cast<float>(screen->height());
    // Fitted from the authored angle, not the camera's current one, so the view narrows again when
    // the screen turns back to landscape.
    camera->fieldOfView = fittedFieldOfView(authoredFieldOfView, minHorizontalFieldOfView, aspect);
}

}  // namespace Quorvath
