/*
 * Rebuilds the frame's batches from scratch: each mesh renderer is filtered by its state, tested
 * against the frustum as a bounding sphere, turned into an instance and filed under its shape. The
 * per-shape lists that got instances are then moved into the batches.
 */
#include "frontend/DrawList.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/render/Texture.hpp"
#include "frontend/Frustum.hpp"

namespace frontend {

namespace {

MeshInstance instanceOf(const engine::MeshRenderer& r) {
    const engine::Transform& t = r.transform();
    MeshInstance in;
    // Scale applies first, then rotation, then translation; another order would skew the mesh or
    // swing it around the origin.
    in.model = glm::translate(engine::Mat4{1}, t.position()) * glm::mat4_cast(t.rotation()) *
               glm::scale(engine::Mat4{1}, t.lossyScale());
    const auto materials = r.renderedMaterials();
    if (!materials.empty() && materials.front()) {
        const engine::Material& m = *materials.front();
        in.color = m.color();
        if (const auto texture = m.mainTexture()) {
            const engine::Color c = texture->color;
            // The texture's colour multiplies the material's channel by channel, alpha included,
            // so 0.5 and 0.5 give 0.25.
            in.color = {in.color.r * c.r, in.color.g * c.g, in.color.b * c.b, in.color.a * c.a};
        }
        if (m.hasTexture(engine::Material::kMainTexture)) {
            const engine::Vec2 offset = m.getTextureOffset(engine::Material::kMainTexture);
            const engine::Vec2 scale = m.getTextureScale(engine::Material::kMainTexture);
            in.texture = {offset.x, offset.y, scale.x, scale.y};
            in.textured = true;
        }
    }
    return in;
}

}  // namespace

void DrawList::collect(engine::Runtime& runtime, const Frustum& frustum, const Radii& radii) {
    // The last collect() moved some of these lists away; clearing brings them back to a known
    // empty state.
    for (auto& list : byShape_) list.clear();
    drawn_ = culled_ = 0;
    for (engine::MeshRenderer* r : runtime.findObjectsOfType<engine::MeshRenderer>()) {
        if (!r->enabled() || r->object().pendingDestroy() || r->mesh == engine::PrimitiveShape::None) continue;
        const auto shape = static_cast<size_t>(r->mesh);
        const engine::Transform& t = r->transform();
        // A mirrored object has a negative scale, hence abs. The largest axis keeps the whole mesh
        // inside the sphere under uneven scaling: radius 0.5 at scale (1, -4, 2) gives 2.
        const engine::Vec3 s = glm::abs(t.lossyScale());
        const float radius = radii[shape] * std::max({s.x, s.y, s.z});
        if (!frustum.holdsSphere(t.position(), radius)) {
            ++culled_;
            continue;
        }
        MeshInstance in = instanceOf(*r);
        // A fully transparent mesh is skipped after the frustum test and counts as neither drawn
        // nor culled.
        if (in.color.a <= 0) continue;
        byShape_[shape].push_back(in);
        ++drawn_;
    }
    batches_.clear();
    for (size_t i = 0; i < kShapes; ++i)
        if (!byShape_[i].empty()) batches_.push_back({static_cast<engine::PrimitiveShape>(i), std::move(byShape_[i])});
}

}  // namespace frontend
