#pragma once
// The garage tiles' shared step: a tile image shows the sprite at a folder plus a name.
#include <string>

namespace engine {
class Image;
class Runtime;
}  // namespace engine

namespace Quorvath::tile_sprite {

// Sets the image's sprite from `folder` + `name`; a missing sprite (or an unsafe name) leaves
// the image without one.
void show(engine::Runtime& rt, engine::Image* image, const std::string& folder, const std::string& name);

}  // namespace Quorvath::tile_sprite
