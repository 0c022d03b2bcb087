/*
 * Builds the language list once. English must stay first: Localization falls back to index 0 for
 * unmatched system languages.
 */
#include "engine/localization/Locale.hpp"

namespace engine {

const std::vector<Locale>& Locale::defaults() {
    static const std::vector<Locale> locales{
        {"English", "en"}, {"Arabic", "ar"},     {"Chinese (Simplified)", "zh-Hans"},
        {"French", "fr"},  {"Portuguese", "pt"}, {"Russian", "ru"},
        {"Spanish", "es"},
    };
    return locales;
}

}  // namespace engine
