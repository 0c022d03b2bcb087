#pragma once
// A text label placed in the 3D world (a sign, a floating number), as opposed to a UI
// Text on a canvas. Same styling rules as Text.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class TextMesh : public Behaviour {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    int fontSize = 0;         // 0: the font's own size
    float characterSize = 1;  // the size in the world: at 1 a 10-point em is one world unit
    bool richText = true;

    static void reflect(TypeBuilder<TextMesh>& t);

    std::string visibleText() const;
};

}  // namespace engine
