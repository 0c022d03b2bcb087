#pragma once
// Keeps a camera's view wide enough on a narrow screen: the camera keeps its own vertical
// field of view while that shows at least `minHorizontalFieldOfView` across, and opens it up
// on a portrait screen so that the width is still shown (the showroom stays whole).
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class FieldOfViewFitter : public engine::Behaviour {
public:
    float minHorizontalFieldOfView = 75;  // degrees across the screen, at least
    float authoredFieldOfView = 0;        // the camera's vertical field of view as the scene set it

    static void reflect(engine::TypeBuilder<FieldOfViewFitter>& t);

    void created() override;
    void lateFrame() override;

    // The vertical field of view (degrees) that shows `authored` on a screen of `aspect`
    // (width / height), opened up where that would show less than `minAcross` across.
    static float fittedFieldOfView(float authored, float minAcross, float aspect);

private:
    void fit();
};

}  // namespace Quorvath
