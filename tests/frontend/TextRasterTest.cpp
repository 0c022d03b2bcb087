// Text in the languages the game ships: Latin, Cyrillic and Arabic from the first fonts,
// Chinese from the CJK one; Arabic letters joined and laid right to left.
#include <gtest/gtest.h>

#include "frontend/TextRaster.hpp"

using frontend::TextRaster;

namespace {

// Columns of the bitmap that hold any ink.
int inkedColumns(const frontend::TextBitmap& b) {
    int n = 0;
    for (int x = 0; x < b.width; ++x)
        for (int y = 0; y < b.height; ++y)
            if (b.alpha[static_cast<size_t>(y) * static_cast<size_t>(b.width) + static_cast<size_t>(x)] > 64) {
                ++n;
                break;
            }
    return n;
}

}  // namespace

TEST(TextRaster, EachScriptFindsAFontWithAllItsGlyphsAndDraws) {
    TextRaster raster;
    if (!raster.ready()) GTEST_SKIP() << "no packaged font (scripts/deps installs them)";
    struct Case {
        const char* text;
        bool cjk;
    };
    for (const Case c : {Case{"Score 42", false}, Case{"Счёт", false}, Case{"النتيجة", false}, Case{"得分", true},
                         Case{"さようなら", true}}) {
        SCOPED_TRACE(c.text);
        const int font = raster.fontFor(c.text);
        EXPECT_EQ(font > 1, c.cjk) << "font " << font;
        const auto b = raster.render(c.text, 24);
        ASSERT_GT(b.width, 0);
        ASSERT_GT(b.height, 0);
        EXPECT_GT(inkedColumns(b), b.width / 3);
    }
    EXPECT_EQ(raster.render("", 24).width, 0);
}

TEST(TextRaster, ArabicIsFoundAndItsLettersJoin) {
    EXPECT_TRUE(TextRaster::hasArabic("مرحبا"));
    EXPECT_TRUE(TextRaster::hasArabic("Level ١ مرحبا"));
    EXPECT_FALSE(TextRaster::hasArabic("Привет 你好"));
    TextRaster raster;
    if (!raster.ready()) GTEST_SKIP() << "no packaged font (scripts/deps installs them)";
    // Joined, a run of beh is its narrow initial, medial and final forms; alone, each is the
    // wide isolated form.
    const int joined = raster.render("ببب", 32).width;
    const int alone = raster.render("ب", 32).width;
    EXPECT_LT(joined, 3 * alone) << "the letters were not shaped into their joined forms";
}

TEST(TextRaster, Utf8BecomesCodepoints) {
    EXPECT_EQ(TextRaster::codepoints("aЖب中😀"), (std::vector<std::uint32_t>{0x61, 0x416, 0x628, 0x4E2D, 0x1F600}));
    EXPECT_EQ(TextRaster::codepoints(""), std::vector<std::uint32_t>{});
}

TEST(TextRaster, ALineWiderThanItsWrapWidthBreaksIntoLinesThatFit) {
    TextRaster raster;
    if (!raster.ready()) GTEST_SKIP() << "no packaged font (scripts/deps installs them)";
    struct Case {
        const char* text;
    };
    for (const Case c : {Case{"Tap the left or right half of the screen to steer"},
                         Case{"Коснитесь левой или правой половины экрана, чтобы повернуть"},
                         Case{"انقر على النصف الأيسر أو الأيمن من الشاشة للتوجيه"}}) {
        SCOPED_TRACE(c.text);
        const auto line = raster.render(c.text, 24);
        const int width = line.width / 2;
        const auto wrapped = raster.render(c.text, 24, width);
        EXPECT_LE(wrapped.width, width);
        EXPECT_GE(wrapped.height, 2 * line.height - 4) << "not two or more lines";
        EXPECT_GT(inkedColumns(wrapped), wrapped.width / 2);
        // A text that fits its width is the same single line.
        const auto fits = raster.render(c.text, 24, line.width + 10);
        EXPECT_EQ(fits.width, line.width);
        EXPECT_EQ(fits.height, line.height);
        EXPECT_EQ(fits.alpha, line.alpha);
    }
    // One word wider than the width is not cut between its letters.
    const auto word = raster.render("Настройки", 24);
    const auto narrow = raster.render("Настройки", 24, word.width / 2);
    EXPECT_EQ(narrow.width, word.width);
    EXPECT_EQ(narrow.height, word.height);
}
