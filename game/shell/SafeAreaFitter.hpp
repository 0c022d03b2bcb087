#pragma once
// Stretches a UI rectangle over the screen's safe area (the part free of notches and rounded
// corners). Fits when created and on each enabling, not every frame.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/device/Screen.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Quorvath {

class SafeAreaFitter : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rt;  // the rectangle fitted: its own
    engine::ScreenRect lastSafe;            // the safe area last applied, pixels
    bool showDebugOverlay = true;           // tint the rectangle to show the safe area
    engine::Color debugColor{1, 0, 0, 0.15f};
    engine::Ref<engine::Image> debugImg;

    static void reflect(engine::TypeBuilder<SafeAreaFitter>& t);

    void created() override;
    void onEnabled() override;

    void Apply();
};

}  // namespace Quorvath
