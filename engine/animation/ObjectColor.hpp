#pragma once
// The colour of whatever shows an object (image, text label, sprite renderer...): every component
// of the object whose reflection table has a "color" field. Alpha fades and clip alpha curves use it,
// so they work with any such component without knowing its class.
#include <optional>

#include "engine/math/Types.hpp"

namespace engine {

class SceneObject;

class ObjectColor {
public:
    // The colour of the first component with a "color" field; nullopt when none has one.
    static std::optional<Color> get(const SceneObject& o);
    // Sets the colour on every such component; returns how many took it.
    static int set(SceneObject& o, Color c);
    // Changes only the alpha, keeping each component's red, green and blue.
    static int setAlpha(SceneObject& o, float alpha);
};

}  // namespace engine
