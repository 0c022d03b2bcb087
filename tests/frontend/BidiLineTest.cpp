// The reading order of the game's texts on screen: numbers and Latin words inside Arabic read
// left to right in their place, right-to-left runs keep their letters for the shaper, and the
// other languages' texts stay one left-to-right run. Arabic strings come from the game's tables.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "AssetFiles.hpp"
#include "engine/base/Json.hpp"
#include "frontend/BidiLine.hpp"
#include "frontend/TextRaster.hpp"

using frontend::BidiLine;
using frontend::TextRun;

namespace {

// The entry of a string table, its "{0}" replaced by `arg`.
std::string entry(const std::string& locale, const std::string& table, const std::string& key,
                  const std::string& arg = "") {
    std::ifstream in(testing_support::assetsDir() / "localization" / locale / (table + ".json"));
    std::string text = engine::Json::parse(in).at("entries").at(key).get<std::string>();
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

// The left-to-right runs of `runs`, left to right.
std::vector<std::string> leftToRightRuns(const std::vector<TextRun>& runs) {
    std::vector<std::string> out;
    for (const TextRun& r : runs)
        if (!r.rightToLeft) out.push_back(r.utf8);
    return out;
}

}  // namespace

TEST(BidiLine, NumbersInsideTheGamesArabicTextsReadLeftToRightWhereTheSentencePutsThem) {
    struct Case {
        const char* table;
        const char* key;
        const char* arg;
        const char* number;     // the one left-to-right run
        bool numberAtTheRight;  // first in reading order, so rightmost on screen
    };
    for (const Case c :
         {Case{"Store", "Pack 1", "", "2000", true}, Case{"Store", "Pack 4", "", "100000", true},
          Case{"Missions", "BestDistance", "1250", "1250", false}, Case{"Race", "Current Distance", "100", "100", true},
          Case{"Race", "High Distance", "1250", "1250", false}, Case{"Missions", "Level", "12", "12", false},
          Case{"Store", "Watch Ad", "", "200", false}, Case{"Missions", "Distance", "3000", "3000", false}}) {
        const std::string text = entry("ar", c.table, c.key, c.arg);
        SCOPED_TRACE(text);
        EXPECT_TRUE(BidiLine::rightToLeft(text));
        const auto runs = BidiLine::runs(text);
        ASSERT_GE(runs.size(), 2u);
        EXPECT_EQ(leftToRightRuns(runs), std::vector<std::string>{c.number});
        EXPECT_EQ(runs.back() == (TextRun{c.number, false}), c.numberAtTheRight);
        const std::string shown = BidiLine::visual(text);
        EXPECT_NE(shown.find(c.number), std::string::npos) << "the number is not read left to right";
        // Every character is shown once.
        std::string all;
        for (const TextRun& r : runs) all += r.utf8;
        EXPECT_EQ(all.size(), text.size());
    }
}

TEST(BidiLine, ARightToLeftRunKeepsItsLettersInReadingOrderAndALatinWordInsideStaysWhole) {
    // "Level 7": the number at the left end, the word (in the order it is read) at the right.
    const std::string level = entry("ar", "Missions", "Level", "7");
    EXPECT_EQ(BidiLine::runs(level), (std::vector<TextRun>{{"7", false}, {"المستوى ", true}}));
    EXPECT_EQ(BidiLine::visual(level), "7 ىوتسملا");

    // A Latin name in the sentence keeps its letters and their order, number and all.
    const std::string named = entry("ar", "Missions", "Level", "Rally 2");
    EXPECT_EQ(leftToRightRuns(BidiLine::runs(named)), std::vector<std::string>{"Rally 2"});
    EXPECT_EQ(BidiLine::runs(named).front(), (TextRun{"Rally 2", false}));
}

TEST(BidiLine, LeftToRightTextsAndBareNumbersAreOneRunAsWritten) {
    for (const std::string& text :
         {entry("en", "Missions", "BestDistance", "1250"), entry("ru", "Race", "High Distance", "1250"),
          entry("zh-Hans", "Store", "Pack 1"), std::string("2000"), std::string("100 m")}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(BidiLine::rightToLeft(text));
        EXPECT_EQ(BidiLine::runs(text), (std::vector<TextRun>{{text, false}}));
        EXPECT_EQ(BidiLine::visual(text), text);
    }
    EXPECT_TRUE(BidiLine::runs("").empty());
    // A line of a right-to-left paragraph that holds only a number is still read left to right.
    EXPECT_EQ(BidiLine::runs("250", true), (std::vector<TextRun>{{"250", false}}));
}

namespace {

// The columns [from, from + width) of `b`.
std::vector<std::uint8_t> columns(const frontend::TextBitmap& b, int from, int width) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < b.height; ++y)
        for (int x = from; x < from + width; ++x) out.push_back(b.alpha[static_cast<size_t>(y * b.width + x)]);
    return out;
}

}  // namespace

TEST(TextRaster, ANumberInsideArabicIsDrawnAsTheSameNumberAlone) {
    frontend::TextRaster raster;
    if (!raster.ready()) GTEST_SKIP() << "no packaged font (scripts/deps installs them)";
    struct Case {
        std::string text, number;
        bool atTheRight;
    };
    for (const Case& c : {Case{entry("ar", "Store", "Pack 1"), "2000", true},
                          Case{entry("ar", "Race", "Current Distance", "100"), "100", true},
                          Case{entry("ar", "Missions", "Level", "1250"), "1250", false}}) {
        SCOPED_TRACE(c.text);
        const auto line = raster.render(c.text, 28), alone = raster.render(c.number, 28);
        ASSERT_GT(alone.width, 0);
        ASSERT_EQ(line.height, alone.height);
        ASSERT_GT(line.width, alone.width);
        const int from = c.atTheRight ? line.width - alone.width : 0;
        EXPECT_EQ(columns(line, from, alone.width), columns(alone, 0, alone.width))
            << "the number is not drawn as itself";
    }
}

TEST(BidiLine, BrokenUtf8GivesRunsWithoutReadingPastTheText) {
    for (const std::string& bad :
         {std::string("\xff\xfe"), std::string("\xd8"), std::string("ab\xe2\x82"), std::string("\xd9\x85\xc0 12")}) {
        const auto runs = BidiLine::runs(bad);
        size_t bytes = 0;
        for (const TextRun& r : runs) bytes += r.utf8.size();
        EXPECT_LE(bytes, 4 * bad.size());
        BidiLine::visual(bad);
    }
    frontend::TextRaster raster;
    if (raster.ready()) raster.render("\xd9\x85\xc0 12", 20);
}
