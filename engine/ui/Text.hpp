#pragma once
// A UI text label. With rich text on, tags such as <b>, <i>, <color=#ff0000> and
// <size=40> style the text and are not shown themselves.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class Text : public Behaviour {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    int fontSize = 14;
    bool richText = true;

    static void reflect(TypeBuilder<Text>& t);

    // The characters a reader sees: `text` without its style tags when rich text is on.
    std::string visibleText() const { return richText ? stripRichTags(text) : text; }

    // Removes the style tags b, i, u, s, color, size and material (opening and closing);
    // any other text in angle brackets stays.
    static std::string stripRichTags(const std::string& s);
};

}  // namespace engine
