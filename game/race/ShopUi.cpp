/*
 * Applies label text, bar fill, animation and a black silhouette to a scene object, each through a
 * component looked up on that object. A missing component is skipped without a log line, and
 * nothing is stored between calls.
 */
#include "game/race/ShopUi.hpp"

#include "engine/animation/Animation.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvath {

void ShopUi::setText(engine::SceneObject& o, const std::string& value) {
    if (auto* text = o.getComponent<engine::Text>()) text->text = value;
}

void ShopUi::setFill(engine::SceneObject& o, float amount) {
    if (auto* image = o.getComponent<engine::Image>()) image->setFillAmount(amount);
}

void ShopUi::playAnimation(engine::SceneObject& o) {
    // Only a clip player with a clip to play: a bare component has nothing to show.
    if (auto* animation = o.getComponent<engine::Animation>(); animation && animation->defaultClip) animation->play();
}

// The former colours are not kept, so the silhouette cannot be undone from here.
void ShopUi::blackOutMaterials(engine::SceneObject& o) {
    auto* renderer = o.getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    const engine::Color black{0, 0, 0, 1};
    for (auto& m : renderer->materials()) {
        // An empty material slot is passed over so that the remaining ones still turn black.
        if (!m) continue;
        m->setColor("_Color", black);
        m->setColor("_EmissionColor", black);
    }
}

}  // namespace Quorvath
