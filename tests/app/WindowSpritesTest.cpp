// Sprite pictures on screen under a virtual display: the game's gold and empty star sprites,
// shown by two images with the white tint the game's star rows use, look different.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "QuorvathProcess.hpp"
#include "VirtualDisplay.hpp"
#include "app/GameSession.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "frontend/FrontEnd.hpp"
#include "frontend/PngImage.hpp"

using app_tests::TempFolder;
using app_tests::VirtualDisplay;

namespace {

constexpr int kWidth = 200, kHeight = 100;

struct Counts {
    int warm = 0;     // clearly more red than blue: gold
    int sky = 0;      // the window's clear colour showing through
    int greyish = 0;  // red, green and blue within a few steps of each other
};

// What the pixels in the screen box (engine pixels, origin bottom-left) show.
Counts countIn(const frontend::PngImage& im, int x0, int y0, int size) {
    Counts c;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            const std::uint8_t* p = im.at(x, im.height - 1 - y);
            if (p[0] > p[2] + 60) ++c.warm;
            if (p[2] > p[0] + 40) ++c.sky;
            if (std::abs(p[0] - p[1]) < 8 && std::abs(p[1] - p[2]) < 8) ++c.greyish;
        }
    return c;
}

}  // namespace

TEST(WindowSprites, AGoldStarAndAnEmptyStarLookDifferent) {
    if (!VirtualDisplay::shared().running()) GTEST_SKIP() << VirtualDisplay::shared().problem();
    ::setenv("DISPLAY", VirtualDisplay::shared().name().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempFolder tmp;
    quorvath_app::AppOptions opt;
    opt.assetsDir = QUORVATH_ASSETS_DIR;
    opt.dataDir = tmp.fresh("data");
    auto session = std::make_unique<quorvath_app::GameSession>(opt);
    std::string error;
    auto front = frontend::FrontEnd::open(session->runtime(), {"Quorvath test", kWidth, kHeight, false}, error);
    ASSERT_TRUE(front) << error;
    const auto star = [](const char* name, const char* sprite, float x) {
        return engine::Json{{"name", name},
                            {"components",
                             {{{"type", "RectTransform"},
                               {"anchorMin", {0, 0}},
                               {"anchorMax", {0, 0}},
                               {"pivot", {0, 0}},
                               {"anchoredPosition", {x, 10}},
                               {"sizeDelta", {80, 80}}},
                              {{"type", "Image"}, {"sprite", sprite}, {"color", {1, 1, 1, 1}}}}}};
    };
    const engine::Json scene{
        {"objects",
         {{{"name", "Stars"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
           {"children", {star("Gold", "Missions/Gold Star", 10), star("Empty", "Missions/Empty Star", 110)}}}}}};
    ASSERT_TRUE(session->runtime().loadSceneFromJson("Stars", scene));
    session->runtime().frame(1.0f / 60.0f);
    front->draw();
    const frontend::PngImage im = front->capture();
    front.reset();
    session.reset();
    ::unsetenv("DISPLAY");

    const Counts gold = countIn(im, 10, 10, 80), empty = countIn(im, 110, 10, 80);
    const int area = 80 * 80;
    EXPECT_GT(gold.warm, area / 5) << "the gold star shows gold";
    EXPECT_EQ(empty.warm, 0) << "the empty star has no gold";
    EXPECT_GT(empty.greyish, area / 10) << "the empty star's grey outline shows";
    EXPECT_GT(gold.sky, area / 10) << "the picture's see-through corners show what is behind";
    EXPECT_GT(empty.sky, gold.sky) << "the empty star lets more through than the solid gold one";
}
