#pragma once
// The device's language by name ("English", "French", "ChineseSimplified"...), read from
// the POSIX locale environment. "Unknown" when it names no language we know.
#include <string>

namespace engine {

class SystemLanguage {
public:
    static constexpr const char* kUnknown = "Unknown";

    // From a locale such as "fr_FR.UTF-8", "pt_BR", "zh_TW", "zh@Hans" or "C".
    static std::string fromLocale(const std::string& locale);
    // From LC_ALL, LC_MESSAGES, then LANG: the first that is set and not empty.
    static std::string fromEnvironment();
};

}  // namespace engine
