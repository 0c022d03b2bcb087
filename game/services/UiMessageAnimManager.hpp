#pragma once
// Slides its panel in from one side each time the panel is switched on, easing back to where
// the panel rests; switched off, the panel is put back at rest at once.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/tween/Easing.hpp"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Quorvath {

// Stored in data as its integer value.
enum class SlideDirection { Top = 0, Bottom = 1, Left = 2, Right = 3 };

class UiMessageAnimManager : public engine::Behaviour {
public:
    SlideDirection slideFrom = SlideDirection::Top;
    float offset = 800;     // start distance from the rest position, in anchored-position units
    float animTime = 0.7f;  // game-time seconds of the slide
    engine::Ease animEase = engine::Ease::OutBack;
    engine::Ref<engine::RectTransform> rectTransform;  // the panel's rectangle, cached when created
    engine::Vec2 originalAnchoredPos{0, 0};            // the rest position

    static void reflect(engine::TypeBuilder<UiMessageAnimManager>& t);

    void created() override;
    void onEnabled() override;
    void onDisabled() override;

    // Where a slide begins: `offset` away from the rest position on the `slideFrom` side.
    engine::Vec2 startPosition() const;

private:
    // One slide at a time: a new one, or switching off, ends the one running.
    void stopSlide();

    int slide_ = 0;  // id of the running slide tween, 0 when none
};

}  // namespace Quorvath
