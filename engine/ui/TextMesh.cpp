/*
 * Registers the world label and its reflected fields; the visible text comes from Text's own tag
 * stripper, so both kinds of label hide the same tags.
 */
#include "engine/ui/TextMesh.hpp"

#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh);

void TextMesh::reflect(TypeBuilder<TextMesh>& t) {
    t.field("text", &TextMesh::text);
    t.field("color", &TextMesh::color);
    t.field("fontSize", &TextMesh::fontSize);
    t.field("characterSize", &TextMesh::characterSize);
    t.field("richText", &TextMesh::richText);
}

std::string TextMesh::visibleText() const { return richText ? Text::stripRichTags(text) : text; }

}  // namespace engine
