#pragma once
// Every texture in memory in this process (loaded from assets or made by code), so that
// settings such as filtering can be applied to all of them at once.
#include <memory>
#include <vector>

#include "engine/core/RuntimeService.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class TextureRegistry : public RuntimeService {
public:
    // Held weakly: the registry never keeps a texture alive.
    void add(const std::shared_ptr<Texture>& texture);
    // The living textures, in the order they came into memory.
    std::vector<std::shared_ptr<Texture>> textures() const;
    int count() const { return static_cast<int>(textures().size()); }

    // Sets the filter mode of every living texture; returns how many were changed.
    int setFilterModeForAll(FilterMode mode);
    // Sets the anisotropic level of every living texture (clamped to 0..16).
    int setAnisoLevelForAll(int level);

    void endFrame(const Time& time) override;

private:
    std::vector<std::weak_ptr<Texture>> textures_;
};

}  // namespace engine
