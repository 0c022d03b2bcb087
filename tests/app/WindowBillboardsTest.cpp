// The main menu's level carousel in a window under a virtual display: after the missions button
// the billboard fills the middle of a portrait screen, its three stars (sprite renderers, empty
// ones on a fresh store) show over its art, and its level name (a 3D text label) reads above them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "QuorvathProcess.hpp"
#include "VirtualDisplay.hpp"
#include "WindowPixels.hpp"
#include "frontend/PngImage.hpp"

using app_tests::QuorvathProcess;
using app_tests::TempFolder;
using app_tests::VirtualDisplay;

namespace {

using Rgb = std::tuple<int, int, int>;

// The colour most pixels in the box (fractions of the picture, from the top-left) have.
Rgb commonColourIn(const frontend::PngImage& im, float x0, float y0, float x1, float y1) {
    std::map<Rgb, int> counts;
    app_tests::eachPixelIn(im, x0, y0, x1, y1, [&](int, int, const std::uint8_t* p) { ++counts[{p[0], p[1], p[2]}]; });
    Rgb best{};
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) std::tie(best, most) = std::tie(colour, n);
    return best;
}

// Pixels in the box that are not `colour` (more than a few steps off in some channel), and of
// those how many are grey (red, green and blue within a few steps of each other).
std::pair<int, int> otherPixelsIn(const frontend::PngImage& im, Rgb colour, float x0, float y0, float x1, float y1) {
    int other = 0, grey = 0;
    const auto [r, g, b] = colour;
    app_tests::eachPixelIn(im, x0, y0, x1, y1, [&](int, int, const std::uint8_t* p) {
        if (std::abs(p[0] - r) <= 6 && std::abs(p[1] - g) <= 6 && std::abs(p[2] - b) <= 6) return;
        ++other;
        if (std::abs(p[0] - p[1]) < 10 && std::abs(p[1] - p[2]) < 10) ++grey;
    });
    return {other, grey};
}

// The carousel on a portrait screen, two seconds after the missions button, with `prefs` in the store.
std::optional<frontend::PngImage> carousel(TempFolder& tmp, const std::string& name, const std::string& prefs) {
    const auto scenario = tmp.write(name + ".json", R"({"scene": "Main Menu", "steps": [
        {"prefs": {"FirstOpen": 1, "Tips": 1)" + prefs + R"(}}, {"load": "Main Menu"}, {"run": 1},
        {"press": "Garage Canvas/Missions Button"},
        {"until": {"active": "Missions Selection/Stars Canvas/Total Stars"}, "equals": true, "timeout": 4},
        {"run": 2}]})");
    const auto file = tmp.path() / (name + ".png");
    auto r = QuorvathProcess::run({"--scenario", scenario.string(), "--window", "--size", "540x960", "--screenshot",
                                   file.string(), "--data-dir", tmp.fresh(name).string()},
                                  {{"DISPLAY", VirtualDisplay::shared().name()}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    std::string error;
    auto im = frontend::PngImage::read(file, error);
    EXPECT_TRUE(im) << error << "\n" << r.describe();
    return im;
}

// The near-white pixels (a label's ink) in the box, packed y * width + x.
std::set<int> whiteIn(const frontend::PngImage& im, float x0, float y0, float x1, float y1) {
    std::set<int> out;
    app_tests::eachPixelIn(im, x0, y0, x1, y1, [&](int x, int y, const std::uint8_t* p) {
        if (p[0] > 220 && p[1] > 220 && p[2] > 220) out.insert(y * im.width + x);
    });
    return out;
}

}  // namespace

TEST(WindowBillboards, TheCarouselsBillboardShowsItsStarsAfterTheMissionsButton) {
    if (!VirtualDisplay::shared().running()) GTEST_SKIP() << VirtualDisplay::shared().problem();
    TempFolder tmp;
    const auto im = carousel(tmp, "carousel", "");
    ASSERT_TRUE(im);

    // The billboard's art fills the screen's middle; the side stars sit low on it, left and
    // right of the menu's social buttons, with nothing but the art around them.
    const Rgb art = commonColourIn(*im, 0, 0.45f, 1, 0.6f);
    EXPECT_GT(std::get<0>(art), std::get<2>(art) + 30) << "the billboard's warm art is not in the middle";
    const int box = static_cast<int>(0.25f * 540) * static_cast<int>(0.12f * 960);
    for (const float x0 : {0.0f, 0.75f}) {
        SCOPED_TRACE(x0);
        const auto [other, grey] = otherPixelsIn(*im, art, x0, 0.67f, x0 + 0.25f, 0.79f);
        EXPECT_GT(other, box / 10) << "no star over the billboard's art";
        EXPECT_GT(grey, box / 50) << "the empty star's grey outline does not show";
    }
}

TEST(WindowBillboards, TheBillboardsLevelNameReadsOnItsArtAndDiffersBetweenLevels) {
    if (!VirtualDisplay::shared().running()) GTEST_SKIP() << VirtualDisplay::shared().problem();
    TempFolder tmp;
    // A fresh store stops the carousel at level "1"; with four more levels opened, at "5".
    const auto first = carousel(tmp, "first", "");
    const auto fifth = carousel(tmp, "fifth", R"(, "Level_1_Opened": 1, "Level_2_Opened": 1, "Level_3_Opened": 1,
        "Level_4_Opened": 1)");
    ASSERT_TRUE(first && fifth);
    // The name sits on the art above the stars, in the screen's middle.
    const auto one = whiteIn(*first, 0.25f, 0.38f, 0.75f, 0.58f), five = whiteIn(*fifth, 0.25f, 0.38f, 0.75f, 0.58f);
    const int box = static_cast<int>(0.5f * 540) * static_cast<int>(0.2f * 960);
    // The portrait menu camera widens its view, so a one-digit name inks a few hundred pixels.
    EXPECT_GT(static_cast<int>(one.size()), box / 120) << "no level name on the billboard";
    EXPECT_GT(static_cast<int>(five.size()), box / 120) << "no level name on the billboard";
    EXPECT_NE(one, five) << "two levels' billboards show the same name";
    // Nothing else on the art is white: the label is the name, not a white board.
    EXPECT_LT(static_cast<int>(one.size()), box / 4);
    EXPECT_LT(static_cast<int>(five.size()), box / 4);
}
