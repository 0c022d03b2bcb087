/*
 * Moves the panel's rectangle from a shifted start to its rest position with a tween each time it
 * is enabled. created() records the rest position, which the later steps rely on. onEnabled() and
 * onDisabled() both cancel the tween in slide_ before they write the position, so an old slide
 * can't overwrite it.
 */
#include "game/services/UiMessageAnimManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(UiMessageAnimManager);

void UiMessageAnimManager::reflect(engine::TypeBuilder<UiMessageAnimManager>& t) {
    t.field("slideFrom", &UiMessageAnimManager::slideFrom)
        .field("offset", &UiMessageAnimManager::offset)
        .field("animTime", &UiMessageAnimManager::animTime)
        .field("animEase", &UiMessageAnimManager::animEase);
    t.readOnly("originalAnchoredPos", &UiMessageAnimManager::originalAnchoredPos);
}

void UiMessageAnimManager::created() {
    rectTransform = object().getComponent<engine::RectTransform>();
    // Read only here: taken again during a slide, it would make a shifted place the rest position.
    if (rectTransform) originalAnchoredPos = rectTransform->anchoredPosition;
}

// With rest (0, 100) and offset 800, Top starts at (0, 900) and Left at (-800, 100); a negative
// offset swaps the sides.
engine::Vec2 UiMessageAnimManager::startPosition() const {
    engine::Vec2 p = originalAnchoredPos;
    switch (slideFrom) {
        case SlideDirection::Top:
            p.y += offset;
            break;
        case SlideDirection::Bottom:
            p.y -= offset;
            break;
        case SlideDirection::Left:
            p.x -= offset;
            break;
        case SlideDirection::Right:
            p.x += offset;
            break;
    }
    return p;
}

void UiMessageAnimManager::onEnabled() {
    engine::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    stopSlide();
    const engine::Vec2 from = startPosition();
    rect->anchoredPosition = from;
    auto* tweens = runtime().service<engine::TweenManager>();
    if (!tweens) {
        engine::log().warning("TweenManager missing: \"{}\" does not slide in", object().path());
        // Without a tween nothing would bring the panel back from the start position set above.
        rect->anchoredPosition = originalAnchoredPos;
        return;
    }
    // The callback holds a Ref and tests it at each step, as the rectangle may be gone while the
    // tween still runs.
    engine::Ref<engine::RectTransform> target = rectTransform;
    slide_ = tweens
                 ->value(object(), engine::Vec3{from, 0}, engine::Vec3{originalAnchoredPos, 0}, animTime,
                         [target](engine::Vec3 p) {
                             if (target) target->anchoredPosition = engine::Vec2{p.x, p.y};
                         })
                 .ease(animEase)
                 .id();
}

void UiMessageAnimManager::onDisabled() {
    stopSlide();
    if (engine::RectTransform* rect = rectTransform.get()) rect->anchoredPosition = originalAnchoredPos;
}

void UiMessageAnimManager::stopSlide() {
    if (slide_ == 0) return;
    if (auto* tweens = runtime().service<engine::TweenManager>()) tweens->cancel(slide_);
    slide_ = 0;
}

}  // namespace Quorvath
