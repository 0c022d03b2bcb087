#pragma once
// A 2D picture for images and sprite renderers: its size in pixels, its pivot and the
// texture it is cut from (optional headless).
#include <memory>

#include "engine/base/Json.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/Resource.hpp"

namespace engine {

class LoadContext;
class Texture;

class Sprite : public Resource {
public:
    static constexpr const char* kKind = "sprite";

    Vec2 size{0, 0};       // pixels
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the size
    std::shared_ptr<Texture> texture;

    // {"kind": "sprite", "size": [w, h], "pivot": [x, y], "texture": "Textures/Atlas"}
    static void reflect(TypeBuilder<Sprite>& t);
};

}  // namespace engine
