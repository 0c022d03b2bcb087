#pragma once
// The texts of one string table in one language, one file each:
//   assets/localization/<code>/<Table>.json =
//   {"kind": "strings", "table": "UI", "locale": "fr", "entries": {"distance": "{0} m"}}
// Texts take "{0}", "{1}"... for their arguments.
#include <map>
#include <memory>
#include <string>

#include "engine/base/JsonFwd.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resource.hpp"

namespace engine {

class StringTable : public Resource {
public:
    static constexpr const char* kKind = "strings";

    std::string table;
    std::string locale;  // a code of Locale::defaults()
    std::map<std::string, std::string> entries;

    // nullptr when the table lacks the entry.
    const std::string* find(const std::string& entry) const;

    // Its name is its table's; data gives no "name".
    static void reflect(TypeBuilder<StringTable>& t);
};

}  // namespace engine
