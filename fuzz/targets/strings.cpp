// String tables: reading one, then resolving each of its entries with arguments
// in every language.
#include "FuzzTarget.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/localization/Localization.hpp"

#include <vector>

// Input that is not JSON, or that the localization refuses as a table, ends the run early with 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    std::string error;
    auto json = engine::parseJson(fuzz::text(data, size), "fuzz.json", error);
    if (!json) return 0;
    engine::Localization localization;
    if (!localization.addTableJson(*json, "fuzz.json")) return 0;
    // Read only once the table was accepted, since the lines below rely on its shape.
    const engine::Json& entries = (*json)["entries"];
    const std::string table = (*json)["table"].get<std::string>();
    // One argument each of string, int, float and bool, so entries meet different value types.
    const std::vector<engine::Value> arguments{std::string("a"), 12, 2.5f, true};
    for (int locale = 0; locale < static_cast<int>(localization.locales().size()); ++locale) {
        localization.setSelectedLocale(locale);
        for (auto it = entries.begin(); it != entries.end(); ++it) localization.resolve(table, it.key(), arguments);
    }
    return 0;
}
