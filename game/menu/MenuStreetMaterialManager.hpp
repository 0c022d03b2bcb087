#pragma once
// Slides the menu street's texture so the street seems to scroll past.
#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/render/Material.hpp"

namespace Quorvath {

class MenuStreetMaterialManager : public engine::Behaviour {
public:
    // The material's main texture: the one the window draws, so the slide is seen.
    static constexpr const char* kTextureProperty = engine::Material::kMainTexture;

    std::shared_ptr<engine::Material> streetMaterial;
    float speed = 0.5f;                 // texture lengths per second
    engine::Vec2 emissionOffset{0, 0};  // the texture offset, kept within one texture length

    static void reflect(engine::TypeBuilder<MenuStreetMaterialManager>& t);

    void start() override;
    void frame() override;
};

}  // namespace Quorvath
