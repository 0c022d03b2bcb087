#pragma once
// Languages and string tables. Start-up completes at the end of the first frame (the tables
// are read then), so routines wait for it:
//   co_await waitUntil([&] { return loc.initialized(); });
// Tables come from assets/localization: every .json file below it is one table in one
// language (see StringTable). Selecting a language refreshes every localised string that has
// handlers attached.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/JsonFwd.hpp"
#include "engine/base/Value.hpp"
#include "engine/core/RuntimeService.hpp"
#include "engine/localization/Locale.hpp"
#include "engine/localization/LocalizedString.hpp"
#include "engine/localization/StringTable.hpp"

namespace engine {

class Localization : public RuntimeService {
public:
    // `folder` holds the string tables; it may be missing (no tables).
    explicit Localization(std::filesystem::path folder = {});

    const std::vector<Locale>& locales() const { return locales_; }
    int selectedLocaleIndex() const { return selected_; }
    const Locale& selectedLocale() const { return locales_[static_cast<size_t>(selected_)]; }
    // An index outside the list logs an error and keeps the selection.
    bool setSelectedLocale(int index);
    // -1 for an unknown code.
    int localeIndexOfCode(const std::string& code) const;
    // The locale for a device language name ("French", "ChineseSimplified", "Chinese (Simplified)");
    // every other language, Chinese Traditional and unknown ones included, gives English (0).
    int localeForSystemLanguage(const std::string& language) const;

    bool initialized() const { return initialized_; }
    // Reads the tables and marks start-up complete (once); the first frame's end calls it.
    void initialize();
    void endFrame(const Time& time) override;

    // Adds or merges a table (tests, generated texts); later texts replace earlier ones.
    void addTable(const StringTable& table);
    // Parses one table's data; false with error lines naming `name` when it is broken.
    bool addTableJson(const Json& data, const std::string& name = "<memory>");
    // Every table file below `folder`, in path order; returns how many loaded.
    int loadFolder(const std::filesystem::path& folder);

    // The selected language's text of an entry with the arguments in place. Falls back to
    // English with a warning; an entry missing in both gives its key and a warning.
    std::string resolve(const std::string& table, const std::string& entry, const std::vector<Value>& arguments);
    bool hasEntry(const std::string& table, const std::string& entry) const;

    // Localised strings with handlers register here to hear of language changes.
    void watch(std::weak_ptr<LocalizedString::State> state);
    // Resolves every watched string again and calls its handlers.
    void refreshAll();

private:
    const std::string* lookup(const std::string& table, const std::string& code, const std::string& entry) const;
    std::string format(const std::string& text, const std::vector<Value>& arguments, const std::string& where);
    void warnOnce(const std::string& key, const std::string& message);

    std::filesystem::path folder_;
    std::vector<Locale> locales_;
    int selected_ = 0;
    bool initialized_ = false;
    // (table, locale code) -> entry -> text
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> tables_;
    std::set<std::string> warned_;
    std::vector<std::weak_ptr<LocalizedString::State>> watched_;
    size_t prunedSize_ = 0;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
};

}  // namespace engine
