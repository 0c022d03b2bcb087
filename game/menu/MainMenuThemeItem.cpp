/*
 * Records the object's own scale at start, then runs a routine that sets the scale from an elastic
 * curve each frame until the duration is over.
 */
#include "game/menu/MainMenuThemeItem.hpp"

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MainMenuThemeItem);

namespace {
constexpr float kTwoPi = 6.2831855f;
}

void MainMenuThemeItem::reflect(engine::TypeBuilder<MainMenuThemeItem>& t) {
    t.field("bounceAnimationDuration", &MainMenuThemeItem::bounceAnimationDuration);
    t.readOnly("targetScale", &MainMenuThemeItem::targetScale);
    t.method("PlayBounceAnimation", &MainMenuThemeItem::PlayBounceAnimation);
}

void MainMenuThemeItem::start() {
    // Must be read before the bounce, which sets the scale to zero.
    targetScale = transform().localScale();
    PlayBounceAnimation();
}

void MainMenuThemeItem::PlayBounceAnimation() { startRoutine(bounce()); }

// Overshoots before it settles: t = 0.15 gives about 1.35, so the object briefly stands a third
// too large.
float MainMenuThemeItem::EaseOutElastic(float t) {
    if (t == 0 || t == 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * kTwoPi / 0.3f) + 1;
}

engine::Routine MainMenuThemeItem::bounce() {
    float elapsed = 0;
    transform().setLocalScale({0, 0, 0});
    // A duration of zero skips the loop and its division, going straight to the final scale.
    while (elapsed < bounceAnimationDuration) {
        transform().setLocalScale(targetScale * EaseOutElastic(elapsed / bounceAnimationDuration));
        elapsed += runtime().time().deltaTime;
        co_await engine::nextFrame();
    }
    transform().setLocalScale(targetScale);
}

}  // namespace Quorvath
