/*
 * Finds the mesh renderer on an object and writes colours or a texture offset to its materials.
 * Cosmetic changes skip an object without a renderer, while resetEmission insists on one.
 */
#include "game/util/RenderParts.hpp"

#include "engine/base/MissingPart.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/common/SharedNames.hpp"

namespace Quorvath::render_parts {

namespace {
const engine::Color kBlack{0, 0, 0, 1};
}  // namespace

void setMainTextureOffset(engine::SceneObject& o, engine::Vec2 offset) {
    auto* renderer = o.getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    if (auto material = renderer->material()) material->setTextureOffset(engine::Material::kMainTexture, offset);
}

void setEmission(engine::MeshRenderer& renderer, engine::Color color) {
    // Empty material slots are passed over.
    for (const auto& material : renderer.materials())
        if (material) material->setColor(material_props::kEmissionColor, color);
}

void blackOutMaterials(engine::SceneObject& o) {
    auto* renderer = o.getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    for (const auto& material : renderer->materials())
        if (material) material->setColor(material_props::kColor, kBlack);
    // A black base colour alone would leave an emissive material glowing.
    setEmission(*renderer, kBlack);
}

void resetEmission(engine::SceneObject& o) {
    // Unlike blackOutMaterials, this changes only the one material that material() gives, and a
    // missing renderer or material goes to engine::require.
    engine::MeshRenderer& renderer = engine::require(o.getComponent<engine::MeshRenderer>(), "mesh renderer");
    engine::require(renderer.material(), "material of the mesh renderer")
        .setColor(material_props::kEmissionColor, kBlack);
}

}  // namespace Quorvath::render_parts
