#pragma once
// Shows one string-table entry in the text label (UI text or 3D text) on the same object,
// and follows every language change.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/localization/LocalizedString.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class LocalizeText : public Behaviour {
public:
    std::string table;
    std::string entry;

    static void reflect(TypeBuilder<LocalizeText>& t);

    // Switches to another entry and shows it.
    void setEntry(std::string newTable, std::string newEntry);
    const LocalizedString& text() const { return string_; }

    void start() override;

private:
    void bind();
    void show(const std::string& text);

    LocalizedString string_;
};

}  // namespace engine
