#pragma once
// A sprite drawn in the 3D world (stars over a billboard), tinted by a colour.
#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

class SpriteRenderer : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;  // among sprites, higher draws on top

    static void reflect(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
