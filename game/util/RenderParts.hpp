#pragma once
// Material colours and texture offsets by object.
#include "engine/math/Types.hpp"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace Quorvath::render_parts {

// Offsets "_MainTex" of the own material of the renderer on `o`; skipped without one.
void setMainTextureOffset(engine::SceneObject& o, engine::Vec2 offset);
// "_EmissionColor" of every material of `renderer` becomes `color`.
void setEmission(engine::MeshRenderer& renderer, engine::Color color);
// "_Color" and "_EmissionColor" of every material of the mesh renderer on `o` become black:
// the locked car's silhouette. Skipped without a renderer.
void blackOutMaterials(engine::SceneObject& o);
// Opaque black "_EmissionColor" on the own material of the mesh renderer on `o`; both are
// required.
void resetEmission(engine::SceneObject& o);

}  // namespace Quorvath::render_parts
