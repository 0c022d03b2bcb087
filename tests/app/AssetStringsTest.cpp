// The string tables under assets/localization against the texts the scenes and templates show:
// every entry the data (or the code, for the few entries it picks by name) asks for exists in
// every language, the languages agree on their entries and placeholders, and no text label a
// player sees keeps a literal English text.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "AssetFiles.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/localization/Locale.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/localization/LocalizeText.hpp"
#include "engine/localization/StringTable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextMesh.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;
using engine::Json;

namespace {

const fs::path kAssets = testing_support::assetsDir();
using testing_support::assetJsonFiles;

Json read(const fs::path& f) {
    std::string err;
    auto j = engine::readJsonFile(f, err);
    EXPECT_TRUE(j.has_value()) << err;
    return j ? *j : Json();
}

// (table, locale code) -> entry -> text, read as the localisation service reads the folder.
using Tables = std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>>;

Tables loadTables() {
    Tables tables;
    for (auto& f : assetJsonFiles(kAssets / "localization")) {
        const Json j = read(f);
        if (!j.is_object() || j.value("kind", "") != engine::StringTable::kKind) continue;
        auto& entries = tables[{j.value("table", ""), j.value("locale", "")}];
        for (auto& [k, v] : j["entries"].items()) entries[k] = v.is_string() ? v.get<std::string>() : std::string();
    }
    return tables;
}

struct Reference {
    std::string table, entry, where;
};

// Every {"table": ..., "entry": ...} in the data: LocalizeText components and localised fields.
void collectReferences(const Json& j, const std::string& where, std::vector<Reference>& out) {
    if (j.is_object()) {
        if (j.contains("table") && j.contains("entry") && j["table"].is_string() && j["entry"].is_string())
            out.push_back({j["table"].get<std::string>(), j["entry"].get<std::string>(), where});
        for (auto& [k, v] : j.items()) collectReferences(v, where, out);
    } else if (j.is_array()) {
        for (auto& v : j) collectReferences(v, where, out);
    }
}

std::vector<Reference> dataReferences() {
    std::vector<Reference> refs;
    for (const char* dir : {"resources", "scenes"})
        for (auto& f : assetJsonFiles(kAssets / dir))
            collectReferences(read(f), fs::relative(f, kAssets).generic_string(), refs);
    return refs;
}

// Entries the daily-reward calendar picks by name for the label of its LocalizeText.
const std::vector<Reference> kCodeReferences = {
    {"Rewards", "3 Rockets", "CalendarDayButton"}, {"Rewards", "3 Mines", "CalendarDayButton"},
    {"Rewards", "Car", "CalendarDayButton"},       {"Rewards", "Daily Bonus", "CalendarDayButton"},
    {"Rewards", "5 Nitro", "CalendarDayButton"},   {"Rewards", "Character", "CalendarDayButton"},
    {"Rewards", "5 Rockets", "CalendarDayButton"}, {"Rewards", "Reward is Ready", "CalendarPopup"},
    {"Rewards", "Open Now", "CalendarPopup"},      {"Rewards", "Your reward is ready in", "CalendarPopup"},
};

std::set<std::string> placeholders(const std::string& text) {
    static const std::regex re(R"(\{(\d+)[^}]*\})");
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1].str());
    return out;
}

// Literal label texts a player sees without a LocalizeText: the game's own name, the pause
// button's symbol, and labels a component fills from a localised string as soon as it starts.
const std::set<std::string> kLiteralAllowed = {
    "Boot/Boot Canvas/Safe Area/Studio Text",               // the game's name
    "Game Controller/Game Canvas/Pause Button/Label",       // the pause symbol "II"
    "Free Mode Menu/Free Mode Canvas/Panel/Best Distance",  // FeeModeMenuManager
    "Level Popup/Popup Canvas/Panel/Background/Title",      // MissionsUIManager
};

// Two letters in a row, or any letter beyond ASCII, make a word; rich-text tags and
// placeholders do not, nor does a lone "X" on a close button.
bool hasWord(const std::string& text) {
    static const std::regex tags(R"(<[^>]*>|\{[^}]*\})");
    static const std::regex word(R"([A-Za-z]{2}|[\x80-\xff])");
    return std::regex_search(std::regex_replace(text, tags, ""), word);
}

struct LiteralLabel {
    std::string path, text;
};

void collectLiterals(const Json& j, const std::string& parent, std::vector<LiteralLabel>& out) {
    if (j.is_array()) {
        for (auto& v : j) collectLiterals(v, parent, out);
        return;
    }
    if (!j.is_object()) return;
    std::string path = parent;
    if (j.contains("name") && j["name"].is_string())
        path = parent.empty() ? j["name"].get<std::string>() : parent + "/" + j["name"].get<std::string>();
    if (j.contains("components") && j["components"].is_array()) {
        bool localized = false;
        std::string literal;
        for (auto& c : j["components"]) {
            const std::string type = c.value("type", "");
            if (type == "LocalizeText") localized = true;
            if ((type == "Text" || type == "TextMesh") && c.contains("text") && c["text"].is_string())
                literal = c["text"].get<std::string>();
        }
        if (!localized && hasWord(literal)) out.push_back({path, literal});
    }
    for (const char* k : {"object", "objects", "children"})
        if (j.contains(k)) collectLiterals(j[k], path, out);
}

}  // namespace

TEST(AssetStrings, EveryLanguageHasTheSameTablesAndEntriesAsEnglish) {
    const Tables tables = loadTables();
    std::set<std::string> names;
    for (auto& [key, entries] : tables) names.insert(key.first);
    ASSERT_FALSE(names.empty());
    for (auto& name : names) {
        const auto en = tables.find({name, "en"});
        ASSERT_NE(en, tables.end()) << name << " has no English table";
        for (auto& locale : engine::Locale::defaults()) {
            const auto t = tables.find({name, locale.code});
            ASSERT_NE(t, tables.end()) << name << " has no " << locale.code << " table";
            for (auto& [entry, text] : en->second) {
                const auto found = t->second.find(entry);
                if (found == t->second.end()) {
                    ADD_FAILURE() << locale.code << "/" << name << " lacks \"" << entry << "\"";
                    continue;
                }
                EXPECT_FALSE(found->second.empty()) << locale.code << "/" << name << "/" << entry;
                EXPECT_EQ(placeholders(found->second), placeholders(text))
                    << locale.code << "/" << name << "/" << entry;
            }
            for (auto& [entry, text] : t->second)
                EXPECT_TRUE(en->second.count(entry))
                    << locale.code << "/" << name << " has \"" << entry << "\", English has not";
        }
    }
}

TEST(AssetStrings, EveryEntryTheDataAndCodeAskForExistsInEveryLanguage) {
    const Tables tables = loadTables();
    std::vector<Reference> refs = dataReferences();
    // The scan finds the texts it must: a localised label, a localised field and a list of them.
    auto uses = [&](const std::string& table, const std::string& entry) {
        return std::any_of(refs.begin(), refs.end(), [&](auto& r) { return r.table == table && r.entry == entry; });
    };
    EXPECT_TRUE(uses("Navigation", "Resume"));
    EXPECT_TRUE(uses("Race", "High Distance"));
    EXPECT_TRUE(uses("Missions", "DestroyStreetLight"));
    refs.insert(refs.end(), kCodeReferences.begin(), kCodeReferences.end());
    for (auto& r : refs)
        for (auto& locale : engine::Locale::defaults()) {
            const auto t = tables.find({r.table, locale.code});
            EXPECT_TRUE(t != tables.end() && t->second.count(r.entry))
                << r.where << " asks for \"" << r.table << "/" << r.entry << "\", missing in " << locale.code;
        }
}

TEST(AssetStrings, NoLabelAPlayerSeesKeepsALiteralText) {
    std::vector<LiteralLabel> literals;
    for (const char* dir : {"resources", "scenes"})
        for (auto& f : assetJsonFiles(kAssets / dir)) {
            const Json j = read(f);
            // A scene's objects sit under the scene's name, a template's object under its own.
            collectLiterals(j, j.contains("objects") ? f.stem().string() : std::string(), literals);
        }
    std::set<std::string> seen;
    for (auto& l : literals) {
        seen.insert(l.path);
        EXPECT_TRUE(kLiteralAllowed.count(l.path)) << l.path << " shows the literal \"" << l.text << "\"";
    }
    // Each allowed label still exists with its literal, so the list cannot go stale unseen.
    for (auto& allowed : kLiteralAllowed) EXPECT_TRUE(seen.count(allowed)) << allowed;
}

// A language change shows at once, before the next frame, in every localised label that has
// started, in the menu and on a race's screen alike, for each language in turn.
TEST(AssetStrings, ALanguageChangeReachesEveryStartedLabelAtOnce) {
    struct Case {
        const char* scene;
        const char* panel;  // switched on first so its labels start
        const char* label;  // one of the labels that must follow
    };
    for (const Case& c :
         {Case{"Main Menu", "Settings/Safe Area/Panel", "Settings/Safe Area/Panel/Title"},
          Case{"Level 1", "Game Controller/Pause Canvas", "Game Controller/Pause Canvas/Resume Button/Label"},
          Case{"Level 1", "Game Controller/Game Over Canvas",
               "Game Controller/Game Over Canvas/Base/Free Mode Menu 1/Watch Ad Button/Label"}}) {
        testing_support::TestWorld w;
        ASSERT_TRUE(w.loadAssetsScene(c.scene)) << c.scene;
        w.step(2);
        w.get(c.panel).setActive(true);
        w.step(1);
        auto& loc = *w.rt().service<engine::Localization>();
        ASSERT_TRUE(loc.initialized());
        const int count = static_cast<int>(engine::Locale::defaults().size());
        for (int step = 1; step <= count; ++step) {
            const int index = step % count;  // every other language, then back to English
            ASSERT_TRUE(loc.setSelectedLocale(index));
            const std::string code = loc.selectedLocale().code;
            int checked = 0;
            bool sawLabel = false;
            for (auto* localize : w.rt().findObjectsOfType<engine::LocalizeText>()) {
                if (!localize->enabled() || localize->text().handlerCount() == 0) continue;
                const engine::SceneObject& o = localize->object();
                std::string shown;
                if (auto* label = o.getComponent<engine::Text>()) shown = label->text;
                else if (auto* mesh = o.getComponent<engine::TextMesh>()) shown = mesh->text;
                EXPECT_EQ(shown, loc.resolve(localize->table, localize->entry, {}))
                    << c.scene << ": " << o.path() << " in " << code;
                ++checked;
                sawLabel = sawLabel || o.path() == c.label;
            }
            EXPECT_GT(checked, 2) << c.scene << " in " << code;
            EXPECT_TRUE(sawLabel) << c.label << " in " << code;
        }
        for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << c.scene << ": " << l.text;
    }
}
