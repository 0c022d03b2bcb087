/*
 * Tracks textures through weak pointers in the order they were added. The bulk setters work on the
 * snapshot from textures(), whose strong pointers keep each entry alive during the loop.
 */
#include "engine/render/TextureRegistry.hpp"

#include <algorithm>

namespace engine {

void TextureRegistry::add(const std::shared_ptr<Texture>& texture) {
    if (!texture) return;
    // Adding a known texture again changes nothing, so it appears once in the list and in the
    // counts.
    for (auto& w : textures_)
        if (w.lock() == texture) return;
    textures_.push_back(texture);
}

std::vector<std::shared_ptr<Texture>> TextureRegistry::textures() const {
    std::vector<std::shared_ptr<Texture>> out;
    for (auto& w : textures_)
        if (auto t = w.lock()) out.push_back(std::move(t));
    return out;
}

int TextureRegistry::setFilterModeForAll(FilterMode mode) {
    auto all = textures();
    for (auto& t : all) t->filterMode = mode;
    // Counts the living textures, including those that already had this mode.
    return static_cast<int>(all.size());
}

int TextureRegistry::setAnisoLevelForAll(int level) {
    level = std::clamp(level, 0, Texture::kMaxAnisoLevel);
    auto all = textures();
    for (auto& t : all) t->anisoLevel = level;
    return static_cast<int>(all.size());
}

void TextureRegistry::endFrame(const Time& /*time*/) {
    // Readers skip expired entries anyway; erasing them keeps the list from growing as textures
    // come and go.
    std::erase_if(textures_, [](const std::weak_ptr<Texture>& w) { return w.expired(); });
}

}  // namespace engine
