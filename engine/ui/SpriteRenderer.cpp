/*
 * Registers the component and binds its five public members to named fields, with no check
 * attached to them here, unlike Sprite's size and file.
 */
#include "engine/ui/SpriteRenderer.hpp"

#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::reflect(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
