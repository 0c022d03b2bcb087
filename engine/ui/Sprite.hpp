#pragma once
// A 2D picture for images and sprite renderers: its size in pixels, its pivot and the
// texture it is cut from (optional headless). A window draws the PNG picture it names.
#include <memory>
#include <string>

#include "engine/base/JsonFwd.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/Resource.hpp"

namespace engine {

class LoadContext;
class Texture;

class Sprite : public Resource {
public:
    static constexpr const char* kKind = "sprite";

    Vec2 size{0, 0};         // pixels
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the size
    std::shared_ptr<Texture> texture;
    std::string file;  // PNG under the assets folder ("sprites/Lock.png"); empty: drawn as a flat colour

    // {"kind": "sprite", "size": [w, h], "pivot": [x, y], "texture": "Textures/Atlas", "file": "sprites/Lock.png"}
    static void reflect(TypeBuilder<Sprite>& t);
};

}  // namespace engine
