/*
 * Registers the label component with its reflected fields, and strips style tags in one
 * left-to-right scan that TextMesh shares through the static method.
 */
#include "engine/ui/Text.hpp"

#include <array>
#include <string_view>

#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text);
    t.field("color", &Text::color);
    t.field("fontSize", &Text::fontSize);
    t.field("richText", &Text::richText);
}

namespace {
constexpr std::array<std::string_view, 7> kStyleTags{"b", "i", "u", "s", "color", "size", "material"};

bool isStyleTag(std::string_view inner) {
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    // Everything from '=' on is ignored, so "color=#ff0000" and "/color" both give "color";
    // without '=' the whole text is the name. Case matters: "B" is no tag.
    const std::string_view name = inner.substr(0, inner.find('='));
    for (auto t : kStyleTags)
        if (name == t) return true;
    return false;
}
}  // namespace

std::string Text::stripRichTags(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i + 1);
            // A '<' that opens no known tag is copied alone and the scan resumes right after it,
            // so "a < <b>x" still loses its <b> and gives "a < x".
            if (close != std::string::npos && isStyleTag(std::string_view(s).substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

}  // namespace engine
