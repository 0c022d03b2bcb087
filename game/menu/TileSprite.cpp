/*
 * Puts a named sprite on a tile image after checking the name and that the resource exists.
 */
#include "game/menu/TileSprite.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"

namespace Quorvath::tile_sprite {

void show(engine::Runtime& rt, engine::Image* image, const std::string& folder, const std::string& name) {
    if (!image) return;
    // Cleared before the checks, so an early return does not leave the previous picture showing.
    image->sprite = nullptr;
    if (!engine::Resources::isSafeName(name)) return;
    const std::string path = folder + name;
    if (rt.resources().exists(path)) image->sprite = rt.resources().load<engine::Sprite>(path);
}

}  // namespace Quorvath::tile_sprite
