// The menu street and its themes in a window under a virtual display: the road slides, and the
// police liveries of each theme show in their own colour on the menu's props and on the
// race's police car.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "QuorvathProcess.hpp"
#include "VirtualDisplay.hpp"
#include "WindowPixels.hpp"
#include "engine/base/Json.hpp"
#include "engine/math/Types.hpp"
#include "frontend/PngImage.hpp"

using app_tests::litPixelsOf;
using app_tests::QuorvathProcess;
using app_tests::TempFolder;
using app_tests::VirtualDisplay;
using engine::Json;

namespace {

// The colour (0..255) a texture of the menu's themes shows.
engine::Vec3 textureColour(const std::string& name) {
    std::ifstream in(std::string(QUORVATH_ASSETS_DIR) + "/resources/Menu/Textures/" + name + ".json");
    const Json texture = Json::parse(in);
    const Json& c = texture.at("color");
    return engine::Vec3{c[0].get<float>(), c[1].get<float>(), c[2].get<float>()} * 255.0f;
}

// Steps that open the menu with `opened` levels opened (the count picks the theme) and the
// first-launch panels already seen.
Json menuWithLevels(int opened) {
    Json prefs = {{"FirstOpen", 1}, {"Tips", 1}};
    for (int i = 1; i < opened; ++i) prefs["Level_" + std::to_string(i) + "_Opened"] = 1;
    return Json::array(
        {{{"prefs", prefs}},
         {{"call", {{"object", "Missions DB"}, {"component", "MissionsDB"}, {"method", "LoadAllMissionProgress"}}}},
         {{"load", "Main Menu"}},
         {{"run", 1}}});
}

void hide(Json& steps, const std::vector<const char*>& objects) {
    for (const char* o : objects) steps.push_back({{"setActive", {{"object", o}, {"active", false}}}});
}

// Runs the steps in a 1280x720 window and returns the last frame.
frontend::PngImage shot(TempFolder& tmp, const std::string& name, const Json& steps) {
    const auto scenario = tmp.write(name + ".json", Json{{"scene", "Main Menu"}, {"steps", steps}}.dump());
    const auto file = tmp.path() / (name + ".png");
    auto r = QuorvathProcess::run({"--scenario", scenario.string(), "--window", "--size", "1280x720", "--screenshot",
                                   file.string(), "--data-dir", tmp.fresh(name).string()},
                                  {{"DISPLAY", VirtualDisplay::shared().name()}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    std::string error;
    auto image = frontend::PngImage::read(file, error);
    EXPECT_TRUE(image) << error << "\n" << r.describe();
    return image ? *image : frontend::PngImage{};
}

}  // namespace

TEST(WindowMenuThemes, TheRoadSlidesBetweenTwoFramesASecondApart) {
    if (!VirtualDisplay::shared().running()) GTEST_SKIP() << VirtualDisplay::shared().problem();
    TempFolder tmp;
    // Only the street is left to see: nothing else moves in the picture.
    auto streetAlone = [](double seconds) {
        Json steps = menuWithLevels(1);
        hide(steps, {"Chase", "Cops", "Houses", "Items", "Car Pedestal", "Player Pedestal", "Rain", "Scenery Spawner"});
        steps.push_back({{"run", seconds}});
        return steps;
    };
    const frontend::PngImage a = shot(tmp, "road-a", streetAlone(2)), b = shot(tmp, "road-b", streetAlone(3));
    ASSERT_EQ(a.width, 1280);
    ASSERT_EQ(b.width, 1280);
    // The road in the middle of the view, between the sky and the social buttons.
    const int x0 = 560, x1 = 720, y0 = 280, y1 = 470;
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12) ++changed;
        }
    EXPECT_GT(changed, (x1 - x0) * (y1 - y0) / 5) << "the road's stripes stand still";
    const engine::Vec3 road = textureColour("Road Desert");
    EXPECT_GT(litPixelsOf(a, road, 0.44f, 0.39f, 0.56f, 0.65f), (x1 - x0) * (y1 - y0) / 2) << "no road there";
}

TEST(WindowMenuThemes, EachThemesPoliceLiveryShowsOnTheMenusPropsAndTheRacesPoliceCar) {
    if (!VirtualDisplay::shared().running()) GTEST_SKIP() << VirtualDisplay::shared().problem();
    TempFolder tmp;
    // The chase props against the sky: the street and everything else hidden.
    auto props = [](int opened) {
        Json steps = menuWithLevels(opened);
        hide(steps, {"Street", "Cops", "Houses", "Items", "Car Pedestal", "Player Pedestal", "Rain", "Scenery Spawner",
                     "Chase/Helicopter"});
        steps.push_back({{"run", 0.1}});
        return steps;
    };
    // The menu's themes: one opened level is Desert, ten Pink, thirty Candy.
    const frontend::PngImage desert = shot(tmp, "desert", props(1)), pink = shot(tmp, "pink", props(10)),
                             candy = shot(tmp, "candy", props(30));
    const engine::Vec3 navyCar = textureColour("Police Car Desert"), pinkCar = textureColour("Police Car Pink");
    const engine::Vec3 brownDog = textureColour("Police Dog Desert"), creamDog = textureColour("Police Dog Candy");
    const float x0 = 0.35f, y0 = 0.3f, x1 = 0.65f, y1 = 0.55f;
    EXPECT_GT(litPixelsOf(desert, navyCar, x0, y0, x1, y1), 1000);
    EXPECT_LT(litPixelsOf(desert, pinkCar, x0, y0, x1, y1), 50);
    EXPECT_GT(litPixelsOf(pink, pinkCar, x0, y0, x1, y1), 1000);
    EXPECT_LT(litPixelsOf(pink, navyCar, x0, y0, x1, y1), 50);
    EXPECT_GT(litPixelsOf(desert, brownDog, x0, y0, x1, y1), 60) << "the Desert dog is brown";
    EXPECT_GT(litPixelsOf(candy, creamDog, x0, y0, x1, y1), 60) << "the Candy dog is cream";
    EXPECT_LT(litPixelsOf(desert, creamDog, x0, y0, x1, y1), 20);

    // A race after each menu: its police car, set in front of the player, wears the livery.
    auto race = [](int opened) {
        Json steps = menuWithLevels(opened);
        steps.push_back({{"load", "Level 1"}});
        steps.push_back({{"run", 0.2}});
        steps.push_back({{"place", {{"object", "Game Controller/Police 1"}, {"position", {0, 0, 12}}}}});
        steps.push_back({{"run", 0.05}});
        return steps;
    };
    const frontend::PngImage desertRace = shot(tmp, "desert-race", race(1)),
                             pinkRace = shot(tmp, "pink-race", race(10));
    EXPECT_GT(litPixelsOf(pinkRace, pinkCar, 0.3f, 0.25f, 0.7f, 0.55f), 800) << "no pink police car ahead";
    EXPECT_LT(litPixelsOf(desertRace, pinkCar, 0, 0, 1, 1), 50) << "pink where the Desert livery should be";
}
