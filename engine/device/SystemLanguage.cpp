/*
 * Turns a POSIX locale string into a language name. The environment lookup picks one variable and
 * passes it to fromLocale, which splits off the language code and looks it up in a fixed table.
 * Chinese takes a separate path, because its name depends on the script or region after the code.
 */
#include "engine/device/SystemLanguage.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace engine {

namespace {
// Keys are lower case, as fromLocale lowers the code before the lookup. Several codes may share a
// name, as "nb", "nn" and "no" do.
const std::map<std::string, std::string>& languages() {
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
        {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},        {"de", "German"},
        {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},       {"et", "Estonian"},
        {"eu", "Basque"},     {"fi", "Finnish"},       {"fo", "Faroese"},       {"fr", "French"},
        {"he", "Hebrew"},     {"hi", "Hindi"},         {"hu", "Hungarian"},     {"id", "Indonesian"},
        {"is", "Icelandic"},  {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
        {"lt", "Lithuanian"}, {"lv", "Latvian"},       {"nb", "Norwegian"},     {"nl", "Dutch"},
        {"nn", "Norwegian"},  {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},   {"ru", "Russian"},       {"sk", "Slovak"},        {"sl", "Slovenian"},
        {"sv", "Swedish"},    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}, {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"},
    };
    return names;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Traditional script by explicit script tag, else by region (Taiwan, Hong Kong, Macau).
std::string chinese(const std::string& rest) {
    // The script is tested before the region, so "zh_TW@Hans" is Simplified although its region
    // alone would give Traditional. With neither, as in plain "zh", the result is Simplified.
    const std::string r = lower(rest);
    if (r.find("hant") != std::string::npos) return "ChineseTraditional";
    if (r.find("hans") != std::string::npos) return "ChineseSimplified";
    for (const char* region : {"_tw", "_hk", "_mo", "-tw", "-hk", "-mo"})
        if (r.rfind(region, 0) == 0) return "ChineseTraditional";
    return "ChineseSimplified";
}
}  // namespace

std::string SystemLanguage::fromLocale(const std::string& locale) {
    // "C.UTF-8" also counts as the C locale; without this test its code "c" would miss the table
    // and give "Unknown".
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
    // "pt_BR.UTF-8" splits into "pt" and "_BR.UTF-8". The rest keeps its separator, which
    // chinese() matches on; with no separator the whole string is the code.
    const size_t end = locale.find_first_of("_-.@");
    const std::string code = lower(locale.substr(0, end));
    const std::string rest = end == std::string::npos ? "" : locale.substr(end);
    if (code == "zh") return chinese(rest);
    auto it = languages().find(code);
    return it == languages().end() ? kUnknown : it->second;
}

std::string SystemLanguage::fromEnvironment() {
    // The first non-empty variable decides even if its language is not in the table; later ones
    // are not tried then.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return fromLocale(v);
    return kUnknown;
}

}  // namespace engine
