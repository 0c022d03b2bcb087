/*
 * Ties one table entry to a label: start() and setEntry() both end in bind(), which attaches
 * show() to a fresh string, so text arrives at once if the tables are loaded and again on each
 * language change.
 */
#include "engine/localization/LocalizeText.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextMesh.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(LocalizeText);

void LocalizeText::reflect(TypeBuilder<LocalizeText>& t) {
    t.field("table", &LocalizeText::table);
    t.field("entry", &LocalizeText::entry);
}

void LocalizeText::start() { bind(); }

void LocalizeText::setEntry(std::string newTable, std::string newEntry) {
    table = std::move(newTable);
    entry = std::move(newEntry);
    bind();
}

void LocalizeText::bind() {
    // A fresh string drops the handler of the previous entry.
    string_ = LocalizedString(table, entry);
    // With either name empty no handler is attached, so the label keeps the text it had.
    if (string_.isEmpty()) {
        log().error("LocalizeText on \"{}\": needs a table and an entry", object().path());
        return;
    }
    string_.onChanged([this](const std::string& text) { show(text); });
}

void LocalizeText::show(const std::string& text) {
    // The label is looked up on each call, so it may be added after start(); Text wins over
    // TextMesh.
    if (auto* label = object().getComponent<Text>()) label->text = text;
    else if (auto* mesh = object().getComponent<TextMesh>()) mesh->text = text;
    else log().error("LocalizeText on \"{}\": no text label to show \"{}/{}\" in", object().path(), table, entry);
}

}  // namespace engine
