#include "game/shell/FieldOfViewFitter.hpp"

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

constexpr float kPi = 3.14159265358979f;
constexpr float kMaxFieldOfView = 150;  // beyond this a view is all edge

float toRadians(float degrees) { return degrees * kPi / 180; }
float toDegrees(float radians) { return radians * 180 / kPi; }

}  // namespace

void FieldOfViewFitter::reflect(engine::TypeBuilder<FieldOfViewFitter>& t) {
    t.field("minHorizontalFieldOfView", &FieldOfViewFitter::minHorizontalFieldOfView);
    t.readOnly("authoredFieldOfView", &FieldOfViewFitter::authoredFieldOfView);
}

float FieldOfViewFitter::fittedFieldOfView(float authored, float minAcross, float aspect) {
    if (aspect <= 0) return authored;
    const float across = 2 * std::atan(std::tan(toRadians(authored) / 2) * aspect);
    if (toDegrees(across) >= minAcross) return authored;
    const float opened = toDegrees(2 * std::atan(std::tan(toRadians(minAcross) / 2) / aspect));
    return std::fmin(opened, kMaxFieldOfView);
}

void FieldOfViewFitter::created() {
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
    camera->fieldOfView = fittedFieldOfView(authoredFieldOfView, minHorizontalFieldOfView, aspect);
}

}  // namespace Quorvath
