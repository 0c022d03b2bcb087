/*
 * Stateless helpers that act through a component handed in: one turns its object by a random yaw,
 * one copies an effect to a given place, and one sets the emission of its mesh material to black.
 */
#include "game/race/HazardParts.hpp"

#include "engine/object/Component.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/math/Euler.hpp"
#include "engine/math/Types.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace Quorvath::hazard_parts {

namespace {
constexpr const char* kEmissionColor = "_EmissionColor";
}  // namespace

// The turn is added to the present rotation, so repeated calls accumulate and can exceed the
// bound.
void randomYaw(engine::Component& c, float bound) {
    const float r = c.runtime().random().range(-bound, bound);
    engine::Transform& tr = c.transform();
    // A turn about the world's up axis applied first keeps the object's own pitch and roll.
    tr.setRotation(engine::angleAxis(r, engine::kUp) * tr.rotation());
}

void copyEffectAt(engine::Component& c, const engine::Ref<engine::SceneObject>& effect, const engine::Transform& where) {
    // An unset effect is skipped, and nothing is spawned.
    if (engine::SceneObject* e = effect.get()) c.runtime().instantiate(*e, where.position(), where.rotation());
}

void resetEmission(engine::Component& c) {
    // Unlike the effect above, the renderer and its material are not optional: both go through
    // require.
    engine::MeshRenderer& renderer = engine::require(c.object().getComponent<engine::MeshRenderer>(), "mesh renderer");
    engine::require(renderer.material(), "material of the mesh renderer").setColor(kEmissionColor, {0, 0, 0, 1});
}

}  // namespace Quorvath::hazard_parts
