/*
 * Turns the safe area from pixels into anchor fractions of the screen and writes them to the
 * rectangle on the same object. Creation finds the rectangle and sets up the optional tint, then
 * creation and each enabling run `Apply`, which does its work only when the area differs from
 * `lastSafe`.
 */
#include "game/shell/SafeAreaFitter.hpp"

#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(SafeAreaFitter);

void SafeAreaFitter::reflect(engine::TypeBuilder<SafeAreaFitter>& t) {
    t.field("showDebugOverlay", &SafeAreaFitter::showDebugOverlay).field("debugColor", &SafeAreaFitter::debugColor);
    t.method("Apply", &SafeAreaFitter::Apply);
}

void SafeAreaFitter::created() {
    // Has to come before `Apply`, which returns without fitting while `rt` is empty.
    rt = object().getComponent<engine::RectTransform>();
    if (showDebugOverlay) {
        engine::Image* image = object().getComponent<engine::Image>();
        // An image already on the object is reused, and its colour is overwritten with the debug
        // colour.
        if (!image) image = &object().addComponent<engine::Image>();
        image->color = debugColor;
        // The tint covers the whole safe area, so as a raycast target it could catch touches meant
        // for the controls behind it.
        image->raycastTarget = false;
        debugImg = image;
    }
    Apply();
}

void SafeAreaFitter::onEnabled() { Apply(); }

void SafeAreaFitter::Apply() {
    auto* screen = runtime().service<engine::Screen>();
    if (!screen || !rt) return;
    // 1. Nothing to do when the safe area has not changed.
    const engine::ScreenRect safe = screen->safeArea();
    if (safe == lastSafe) return;
    // A zero-sized screen (no window, minimised) gives no proportions; try again at the
    // next enabling.
    const float w = static_cast<float>(screen->width());
    const float h = static_cast<float>(screen->height());
    // This return comes before `lastSafe` is updated; otherwise the equality test above would
    // block the later retry. It also keeps the divisions below from dividing by zero.
    if (w <= 0 || h <= 0) {
        engine::log().warning("\"{}\": the screen has no size ({}x{}), the safe area is not fitted", object().path(),
                              screen->width(), screen->height());
        return;
    }
    // 2. Remember and report it.
    lastSafe = safe;
    engine::log().info("SafeArea px: pos={0}, size={1}, screen=({2},{3})", fmt::format("({}, {})", safe.x, safe.y),
                       fmt::format("({}, {})", safe.width, safe.height), screen->width(), screen->height());
    // 3. Anchors span the area; the offsets vanish.
    rt->anchorMin = engine::Vec2{safe.x / w, safe.y / h};
    // On a 1000x2000 screen with a safe area at (0, 100) of size 1000x1800, the anchors become (0,
    // 0.05) and (1, 0.95).
    rt->anchorMax = engine::Vec2{(safe.x + safe.width) / w, (safe.y + safe.height) / h};
    // Offsets are distances from the anchors, so any left over from the scene layout would push
    // the edges off the safe area.
    rt->setOffsetMin(engine::Vec2{0, 0});
    rt->setOffsetMax(engine::Vec2{0, 0});
}

}  // namespace Quorvath
