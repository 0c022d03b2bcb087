#pragma once
// The few UI and render operations the car shop needs, in one place: labels, bar fills,
// the copy's animation and the locked car's black silhouette.
#include <string>

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class ShopUi {
public:
    // The text component on `o`; skipped when it has none.
    static void setText(engine::SceneObject& o, const std::string& value);
    // The fill amount of the image on `o`; skipped when it has none.
    static void setFill(engine::SceneObject& o, float amount);
    // Plays the clip animation on `o`, if it carries one.
    static void playAnimation(engine::SceneObject& o);
    // Sets "_Color" and "_EmissionColor" of every material of the mesh renderer on `o` to black.
    static void blackOutMaterials(engine::SceneObject& o);
};

}  // namespace Quorvath
