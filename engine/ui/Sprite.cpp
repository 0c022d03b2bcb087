#include "engine/ui/Sprite.hpp"

#include "engine/base/AssetPath.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

ENGINE_REGISTER_RESOURCE(Sprite);

void Sprite::reflect(TypeBuilder<Sprite>& t) {
    t.inherit<Resource>()
        .field("size", &Sprite::size,
               [](const Vec2& s) { return s.x < 0 || s.y < 0 ? "a size is never negative" : nullptr; })
        .field("pivot", &Sprite::pivot)
        .field("texture", &Sprite::texture);
    // A picture file inside the assets folder: relative, never climbing out of it.
    t.field("file", &Sprite::file, assetPathProblem);
}

}  // namespace engine
