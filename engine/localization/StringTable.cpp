/*
 * Looks up texts by key and describes the table's data to the reflection system, where a field
 * check returns a message for a bad value and null for a good one.
 */
#include "engine/localization/StringTable.hpp"

#include <algorithm>

#include "engine/base/Json.hpp"
#include "engine/localization/Locale.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_RESOURCE(StringTable);

namespace {
bool knownCode(const std::string& code) {
    auto& all = Locale::defaults();
    return std::any_of(all.begin(), all.end(), [&](const Locale& l) { return l.code == code; });
}
}  // namespace

const std::string* StringTable::find(const std::string& entry) const {
    // The result points into the map, so it is valid only while that entry exists.
    auto it = entries.find(entry);
    return it == entries.end() ? nullptr : &it->second;
}

void StringTable::reflect(TypeBuilder<StringTable>& t) {
    t.field("table", &StringTable::table,
            [](const std::string& name) { return name.empty() ? "expected the table's name" : nullptr; })
        .required()
        .field("locale", &StringTable::locale,
               [](const std::string& code) {
                   // These codes are written out by hand and have to follow Locale::defaults()
                   // when it changes.
                   return knownCode(code) ? nullptr : "expected a locale code (en, ar, zh-Hans, fr, pt, ru, es)";
               })
        .required()
        .field("entries", &StringTable::entries)
        .finish([](StringTable& table, const Json&, LoadContext&) { table.name = table.table; });
}

}  // namespace engine
