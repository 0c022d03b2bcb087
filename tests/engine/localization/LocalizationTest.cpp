// Languages, start-up after one frame, string tables, and localised strings with arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/JsonFile.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/localization/LocalizedString.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {
// Makes a table for "UI", the table name most tests use, so that a test states just the locale and
// the entries.
StringTable table(const std::string& locale, std::map<std::string, std::string> entries) {
    StringTable t;
    t.table = "UI";
    t.locale = locale;
    t.entries = std::move(entries);
    return t;
}

struct LocalizationTest : ::testing::Test {
    TestWorld w;
    Localization& loc = *w.rt().service<Localization>();
    std::vector<std::string> seen;
    // Appends to seen, so a test can check both the texts and the number of calls. It captures the
    // fixture, which outlives the strings declared in a test body.
    LocalizedString::Handler record = [this](const std::string& text) { seen.push_back(text); };

    LocalizationTest() {
        // The French table below leaves out "onlyEnglish" and "twoArgs"; the fallback test depends
        // on the first of these gaps. The tables are added here, but a LocalizedString does not
        // use them until one frame has passed.
        loc.addTable(table("en", {{"distance", "{0} m"},
                                  {"pair", "{1} of {0}"},
                                  {"title", "Settings"},
                                  {"onlyEnglish", "Free Mode"},
                                  {"twoArgs", "{0} and {1}"}}));
        loc.addTable(table("fr", {{"distance", "{0} mètres"}, {"pair", "{1} sur {0}"}, {"title", "Paramètres"}}));
    }
    int index(const char* code) const { return loc.localeIndexOfCode(code); }
};

struct LanguageWaiter : Behaviour {
    long readyFrame = -1;
    void start() override { startRoutine(waitForTables()); }
    Routine waitForTables() {
        Localization& loc = *runtime().service<Localization>();
        // The predicate is tried again as frames pass. It captures a reference to the service,
        // which belongs to the runtime and not to this routine.
        co_await waitUntil([&loc] { return loc.initialized(); });
        readyFrame = runtime().time().frameCount;
    }
};
}  // namespace

// The order is part of the contract: the selected locale is set and returned as an index into this
// list, and index 0 is the default.
TEST_F(LocalizationTest, SevenLocalesInTheSettingsMenusOrderWithTheirCodes) {
    const std::pair<const char*, const char*> expected[] = {
        {"English", "en"}, {"Arabic", "ar"},     {"Chinese (Simplified)", "zh-Hans"},
        {"French", "fr"},  {"Portuguese", "pt"}, {"Russian", "ru"},
        {"Spanish", "es"},
    };
    ASSERT_EQ(loc.locales().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(loc.locales()[i].name, expected[i].first);
        EXPECT_EQ(loc.locales()[i].code, expected[i].second);
    }
    EXPECT_EQ(loc.selectedLocaleIndex(), 0);
    EXPECT_EQ(loc.selectedLocale().code, "en");
}

TEST_F(LocalizationTest, StartUpCompletesAfterOneFrameAndRoutinesCanWaitForIt) {
    auto& waiter = w.rt().createObject("Settings").addComponent<LanguageWaiter>();
    EXPECT_FALSE(loc.initialized());
    w.step();
    EXPECT_TRUE(loc.initialized());
    w.step();
    // Start-up is complete after the first step, but the routine notices it on the second, so code
    // waiting this way runs one frame later.
    EXPECT_EQ(waiter.readyFrame, 2);
}

TEST_F(LocalizationTest, DistanceWithOneArgumentResolvesAndFollowsTheLanguage) {
    w.step();
    LocalizedString distance("UI", "distance", {250});
    EXPECT_EQ(distance.resolve(), "250 m");
    distance.onChanged(record);
    ASSERT_EQ(seen, std::vector<std::string>{"250 m"}) << "the handler gets the text at once";
    // The attached handler is called by the language change itself; no frame has to pass and no
    // refresh is needed.
    ASSERT_TRUE(loc.setSelectedLocale(index("fr")));
    EXPECT_EQ(seen, (std::vector<std::string>{"250 m", "250 mètres"}));
}

TEST_F(LocalizationTest, HandlerAttachedBeforeStartUpGetsTheTextWhenTablesAreReady) {
    LocalizedString distance("UI", "distance", {12.5f});
    distance.onChanged(record);
    // Before start-up the handler is not called at all, whereas resolve answers with the key. Code
    // that shows text should therefore rely on the handler and not on an early resolve.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(distance.resolve(), "distance") << "the key stands in until the tables are read";
    w.step();
    EXPECT_EQ(seen, std::vector<std::string>{"12.5 m"});
}

TEST_F(LocalizationTest, MissingEntryShowsItsKeyAndLogsAWarning) {
    w.step();
    LocalizedString missing("UI", "coinReward", {100});
    missing.onChanged(record);
    EXPECT_EQ(seen, std::vector<std::string>{"coinReward"});
    EXPECT_TRUE(w.log().contains(LogLevel::Warning, "coinReward"));
    // "distance" exists in "UI" but not in a table called "Nope", so the key comes back: other
    // tables are not searched.
    EXPECT_EQ(LocalizedString("Nope", "distance").resolve(), "distance") << "an unknown table too";
}

TEST_F(LocalizationTest, TextMissingInTheSelectedLanguageFallsBackToEnglishWithAWarning) {
    w.step();
    loc.setSelectedLocale(index("fr"));
    EXPECT_EQ(LocalizedString("UI", "onlyEnglish").resolve(), "Free Mode");
    EXPECT_TRUE(w.log().contains(LogLevel::Warning, "onlyEnglish"));
}

TEST_F(LocalizationTest, UnknownLocaleIndexLogsAnErrorAndKeepsTheSelection) {
    w.step();
    loc.setSelectedLocale(index("fr"));
    LocalizedString title("UI", "title");
    title.onChanged(record);
    // Valid indexes run from 0 to 6, so 7 is the first one past the end.
    for (int bad : {7, -1, 100}) {
        EXPECT_FALSE(loc.setSelectedLocale(bad));
        EXPECT_TRUE(w.log().contains(LogLevel::Error, std::to_string(bad)));
    }
    EXPECT_EQ(loc.selectedLocale().code, "fr");
    // The handler was attached after the switch to French, so its single entry is the call made on
    // attaching.
    EXPECT_EQ(seen, std::vector<std::string>{"Paramètres"}) << "no language change, no call";
}

TEST_F(LocalizationTest, SystemLanguageMapsToALocaleAndEverythingElseToEnglish) {
    // Both "ChineseSimplified", as SystemLanguage spells it, and the name in the locale list lead
    // to index 2. Traditional Chinese and a bare "Chinese" have no locale of their own and fall to
    // English, index 0, not to the simplified one.
    const std::pair<const char*, int> cases[] = {
        {"English", 0},
        {"Arabic", 1},
        {"ChineseSimplified", 2},
        {"Chinese (Simplified)", 2},
        {"French", 3},
        {"Portuguese", 4},
        {"Russian", 5},
        {"Spanish", 6},
        {"ChineseTraditional", 0},
        {"Chinese", 0},
        {"Japanese", 0},
        {"Unknown", 0},
        {"", 0},
    };
    for (auto& [language, expected] : cases) EXPECT_EQ(loc.localeForSystemLanguage(language), expected) << language;
}

TEST_F(LocalizationTest, ArgumentsTakePositionalPlaceholdersOfEveryValueKind) {
    w.step();
    // The entry is "{1} of {0}": the second argument comes first, so a translation can change the
    // word order without a change to the code.
    EXPECT_EQ(LocalizedString("UI", "pair", {3, std::string("Stars")}).resolve(), "Stars of 3");
    EXPECT_EQ(LocalizedString("UI", "distance", {2.5f}).resolve(), "2.5 m");
    EXPECT_EQ(LocalizedString("UI", "distance", {true}).resolve(), "true m");
    EXPECT_EQ(LocalizedString("UI", "title", {1}).resolve(), "Settings") << "extra arguments are ignored";
}

TEST_F(LocalizationTest, TextWithMorePlaceholdersThanArgumentsShowsAsWrittenWithAWarning) {
    w.step();
    // The text is shown whole and unformatted, with not even {0} filled in. It counts as a warning
    // because the player still sees something.
    EXPECT_EQ(LocalizedString("UI", "twoArgs", {1}).resolve(), "{0} and {1}");
    EXPECT_TRUE(w.log().contains(LogLevel::Warning, "twoArgs"));
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

TEST_F(LocalizationTest, RefreshResolvesAgainWithNewArgumentsAndRemovedHandlersStayQuiet) {
    w.step();
    LocalizedString level("UI", "distance", {1});
    const int first = level.onChanged(record);
    level.removeHandler(first);
    level.onChanged(record);
    // Setting arguments does not call the handlers; refresh does. Attaching twice gives two "1 m"
    // entries, and the one "7 m" shows that the removed handler was not called and that the
    // remaining one was called once.
    level.setArguments({7});
    level.refresh();
    EXPECT_EQ(seen, (std::vector<std::string>{"1 m", "1 m", "7 m"}));
    EXPECT_EQ(level.handlerCount(), 1);
}

TEST_F(LocalizationTest, CopyRefersToTheSameEntryWithoutTheHandlers) {
    w.step();
    LocalizedString original("UI", "distance", {5});
    original.onChanged(record);
    LocalizedString copy = original;
    EXPECT_EQ(copy.table(), "UI");
    EXPECT_EQ(copy.entry(), "distance");
    EXPECT_EQ(copy.resolve(), "5 m");
    EXPECT_EQ(copy.handlerCount(), 0);
    copy.setArguments({6});
    // Still 5 after the copy was given 6, so the two do not share their argument list.
    EXPECT_EQ(original.resolve(), "5 m") << "the copy has arguments of its own";
    std::vector<std::string> copySeen;
    copy.onChanged([&](const std::string& t) { copySeen.push_back(t); });
    loc.setSelectedLocale(index("fr"));
    // The language change reaches both strings, each with its own argument and its own handler.
    EXPECT_EQ(seen.back(), "5 mètres");
    EXPECT_EQ(copySeen.back(), "6 mètres");
}

TEST_F(LocalizationTest, DestroyedStringsAreNoLongerNotified) {
    w.step();
    {
        // The inner scope ends the string's life before the language changes. A string has to drop
        // out of the notifications when it is destroyed, or the change would call into a dead
        // object.
        LocalizedString temporary("UI", "title");
        temporary.onChanged(record);
    }
    loc.setSelectedLocale(index("fr"));
    EXPECT_EQ(seen, std::vector<std::string>{"Settings"});
}

TEST_F(LocalizationTest, EmptyReferenceResolvesToNothing) {
    w.step();
    LocalizedString empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.resolve(), "");
    empty.onChanged(record);
    EXPECT_EQ(seen, std::vector<std::string>{""});
    // An empty reference is a valid state meaning "no text", unlike a missing entry, so it must
    // not fill the log with warnings.
    EXPECT_EQ(w.log().count(LogLevel::Warning), 0);
}

TEST(LocalizationFiles, TablesLoadFromAFolderAndBrokenFilesAreNamed) {
    const fs::path dir = fs::path(::testing::TempDir()) / "quorvath_localization_tables";
    // Clears what an earlier run may have left if it stopped before the cleanup at the end; an
    // extra file would change the count below.
    fs::remove_all(dir);
    fs::create_directories(dir / "en");
    fs::create_directories(dir / "ru");
    std::ofstream(dir / "en" / "UI.json") << R"({"kind": "strings", "table": "UI", "locale": "en",
        "entries": {"best": "Best Distance: {0} M"}})";
    std::ofstream(dir / "ru" / "UI.json") << R"({"kind": "strings", "table": "UI", "locale": "ru",
        "entries": {"best": "Лучшая дистанция: {0} М"}})";
    // Well-formed JSON, but its locale "xx" is neither the "ru" of its folder nor one of the seven
    // codes. The next file is cut off and does not parse at all.
    std::ofstream(dir / "ru" / "Broken.json") << R"({"kind": "strings", "table": "UI", "locale": "xx", "entries": {}})";
    std::ofstream(dir / "ru" / "Garbled.json") << R"({"kind": "strings", )";

    TestWorld w;
    Localization& loc = *w.rt().service<Localization>();
    // Counts the tables that were loaded: two of the four files. A broken file is reported by name
    // and does not keep the others in the folder from loading.
    EXPECT_EQ(loc.loadFolder(dir), 2);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Broken.json"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Garbled.json"));
    w.step();
    loc.setSelectedLocale(loc.localeIndexOfCode("ru"));
    EXPECT_EQ(LocalizedString("UI", "best", {0}).resolve(), "Лучшая дистанция: 0 М");
    fs::remove_all(dir);
}

TEST(LocalizationFiles, EveryTableUnderAssetsLoadsWithoutErrors) {
    TestWorld w;
    const fs::path root = fs::path(QUORVATH_ASSETS_DIR) / "localization";
    // When the assets have no localization folder there is nothing to check and the test passes.
    if (!fs::is_directory(root)) return;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        // Folders and files of other kinds are skipped, so notes or other data may lie beside the
        // tables.
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::string err;
        auto j = readJsonFile(e.path(), err);
        ASSERT_TRUE(j.has_value()) << err;
        EXPECT_TRUE(w.rt().service<Localization>()->addTableJson(*j, e.path().string())) << e.path();
    }
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

TEST_F(LocalizationTest, AnEntryGrowingBeyondTheCapOnceFormattedIsShownCutWithOneWarning) {
    std::string padded;
    // Each field is 8 bytes as written but 999 once filled in, so the 20,000 of them would grow to
    // almost 20 million bytes. The cap has to apply to the output, not to the length of the entry.
    for (int i = 0; i < 20000; ++i) padded += "{0:>999}";
    std::string accents = "x";
    for (int i = 0; i < 3000; ++i) accents += "\xC3\xA9";  // then 6000 bytes of two-byte code points
    struct Case {
        const char* what;
        std::string text;
        size_t shownBytes;
        bool warned;
    };
    // Two-byte characters after one "x" fill 1 + 2 * 2047 = 4095 bytes; the next would need bytes
    // 4096 and 4097, so the cut falls before it. The last case gives 3097 + 999 = 4096, exactly
    // the cap, and must not warn.
    const Case cases[] = {
        {"20,000 padded fields", padded, 4096, true},
        {"plain text beyond the cap, cut between code points", accents, 4095, true},
        {"plain text at the cap", std::string(4096, 'x'), 4096, false},
        {"a field that lands on the cap", std::string(3097, 'x') + "{0:>999}", 4096, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loc.addTable(table("en", {{"long", c.text}}));
        w.log().clear();
        // Asks the service directly, which unlike a LocalizedString needs no frame to pass first.
        const std::string shown = loc.resolve("UI", "long", {7});
        EXPECT_EQ(shown.size(), c.shownBytes);
        EXPECT_EQ(w.log().contains(LogLevel::Warning, "beyond 4096 bytes"), c.warned);
        // 0xC3 is the first byte of the accented letter, so ending on it would mean half a
        // character. The cast matters because char may be signed, and then the comparison could
        // never match.
        EXPECT_NE(static_cast<unsigned char>(shown.back()), 0xC3) << "no code point cut in half";
        loc.resolve("UI", "long", {7});
        // Resolving happens whenever text is shown, so a warning on each call would flood the log.
        // The second resolve must add none.
        EXPECT_LE(w.log().count(LogLevel::Warning), 1) << "one warning per entry";
    }
}

TEST_F(LocalizationTest, TextsAskingForHugeOrArgumentWidthsShowUnformattedWithAWarning) {
    // Each pair holds the text and what should be shown. Widths and precisions of up to three
    // digits are formatted: "{0:>5}" pads 7 to five places and 999 is the largest width. More
    // digits, or a width taken from an argument, leave the text as written. Two cases use a
    // closing brace or a three-byte character as fill, so a check that ends the field at the first
    // brace or expects a one-byte fill would miss the number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{0:>1000000000}", "{0:>1000000000}"},
        {"{0:.99999}", "{0:.99999}"},
        {"{0:{1}}", "{0:{1}}"},
        {"{0:}>1000000000}", "{0:}>1000000000}"},
        {"{0:\xE2\x80\xA6^100000}", "{0:\xE2\x80\xA6^100000}"},
        {"{0:>5}|{{x}}|{1:03}", "    7|{x}|002"},
        {"{0:0>999}", std::string(998, '0') + "7"},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(text);
        loc.addTable(table("en", {{"wide", text}}));
        w.log().clear();
        EXPECT_EQ(loc.resolve("UI", "wide", {7, 2}), shown);
        // Text that comes back unchanged is the sign of a refusal, so the warning is expected in
        // exactly those cases.
        EXPECT_EQ(w.log().contains(LogLevel::Warning, "beyond 3 digits"), shown == text);
    }
}
