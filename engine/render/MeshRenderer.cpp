/*
 * Pairs the shared material list with two private lists, the renderer's copies and the materials
 * they were made from, matched by index. materials() brings the copies up to date, and
 * renderedMaterials() picks between copy and shared without making any.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("sharedMaterials", &MeshRenderer::sharedMaterials);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("receiveShadows", &MeshRenderer::receiveShadows);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials.front() = std::move(m);
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    instances_.resize(sharedMaterials.size());
    instancedFrom_.resize(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        const auto& shared = sharedMaterials[i];
        // Compares pointers, not contents: editing a shared material after the copy was made
        // doesn't refresh the copy.
        if (instances_[i] && instancedFrom_[i] == shared) continue;
        // Holding the source keeps it alive, so a new material can't reuse its address and pass
        // for the old one.
        instancedFrom_[i] = shared;
        instances_[i] = shared ? shared->instance() : nullptr;
    }
    return instances_;
}

std::shared_ptr<Material> MeshRenderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own.front();
}

std::vector<std::shared_ptr<Material>> MeshRenderer::renderedMaterials() const {
    std::vector<std::shared_ptr<Material>> out = sharedMaterials;
    // The copies may lag behind the shared list: with three shared materials and two copies, the
    // third stays shared.
    for (size_t i = 0; i < out.size() && i < instances_.size(); ++i)
        if (instances_[i] && instancedFrom_[i] == out[i]) out[i] = instances_[i];
    return out;
}

}  // namespace engine
