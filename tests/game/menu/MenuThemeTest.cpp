// The menu theme switcher and liveries: the band rule at every edge, what menu start applies,
// the rebuilt rows with their pop-in, the police liveries, leaving the menu, a later entry
// with the theme unchanged, and short or empty data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "ThemeScene.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Json.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "game/common/Gen.hpp"
#include "game/menu/MainMenuThemeChanger.hpp"
#include "game/menu/MainMenuThemeItem.hpp"
#include "game/menu/MenuMoveForward.hpp"
#include "game/menu/MenuObjectSpawner.hpp"
#include "game/menu/ObjectsThemeChanger.hpp"
#include "game/shell/MuiscManager.hpp"

using namespace menu_tests;
using Quorvath::Gen;
using Quorvath::MainMenuThemeChanger;
using testing_support::TestWorld;

namespace {

// The tests read the outcome through these helpers as resource paths and object names, so a
// failure names the wrong theme's asset rather than a pointer.
struct MenuTheme : ::testing::Test {
    static std::string textureOf(TestWorld& w, const std::string& material) {
        // The material comes from the shared resources, so this sees what the theme code set on
        // it. Without a main texture the result is an empty string, not a crash.
        auto t = w.rt().resources().load<engine::Material>(material)->mainTexture();
        return t ? t->resourcePath : "";
    }
    static std::string musicOf(TestWorld& w) {
        auto* source = w.get("Music").getComponent<engine::AudioSource>();
        return source->clip ? source->clip->resourcePath : "";
    }
    // The menu street with `openedLevels` counted, after its first frame.
    static void enterMenu(TestWorld& w, int openedLevels) {
        // The level count must stand before the scene's first frame, since that is when the menu
        // picks its theme; the step below is that frame.
        catalogue(w, openedLevels);
        w.loadJson(themeScene(), "Main Menu");
        w.step();
    }
    // Names of the row's standing children, in order.
    static std::vector<std::string> row(TestWorld& w, const std::string& path) {
        std::vector<std::string> out;
        // Replaced scenery can still hang in the row, marked for destruction, in the frame of a
        // theme change. Skipping it lets front() name the new first house.
        for (auto& c : w.get(path).children())
            if (!c->pendingDestroy()) out.push_back(c->name());
        return out;
    }
};

}  // namespace

TEST_F(MenuTheme, BandRuleAtEveryEdge) {
    struct Row {
        int n;
        // An empty theme means bandTarget returns nothing at all. That differs from an empty
        // weather, where a target exists but leaves the weather alone.
        std::optional<int> theme;
        std::optional<int> weather;  // nullopt: left as it was
    };
    // Each pair sits on the two sides of an edge: 28 is still theme 1, 29 is theme 2; 48 is theme
    // 2 with weather 0, 49 starts again at theme 0 with weather 1. 10 stands alone, as it changes
    // the theme but not the weather, and from 90 on there is no target.
    const Row rows[] = {{0, 0, {}}, {9, 0, {}}, {10, 1, {}}, {11, 1, 0}, {28, 1, 0}, {29, 2, 0},   {48, 2, 0},
                        {49, 0, 1}, {68, 0, 1}, {69, 1, 1},  {88, 1, 1}, {89, 2, 1}, {90, {}, {}}, {119, {}, {}}};
    for (const Row& r : rows) {
        auto target = MainMenuThemeChanger::bandTarget(r.n);
        // An ASSERT, because the lines below read through the optional; a mismatch must end the
        // test before that.
        ASSERT_EQ(target.has_value(), r.theme.has_value()) << r.n;
        if (!target) continue;
        EXPECT_EQ(target->theme, *r.theme) << r.n;
        // Two optionals are compared here, so an empty one matches only an empty one and an
        // unexpected weather of 0 still fails.
        EXPECT_EQ(target->weather, r.weather) << r.n;
    }
}

TEST_F(MenuTheme, MenuStartAppliesTheBandUnlessTheThemeIsAlreadyTheTarget) {
    struct Row {
        int n, themeBefore;
        int theme, weather;
        bool rain;
        const char* music;
        const char* road;
        const char* firstHouse;
    };
    // The two rows with 50 levels show the rule. From theme 1 the target theme 0 is new, so
    // weather 1 and the rain come with it. From theme 0 the theme already fits, so nothing is
    // applied and the weather stays 0, although the band names 1. 90 and 119 have no target and
    // change nothing either.
    const Row rows[] = {
        {10, 0, 1, 0, false, "Menu/Music/Pink", "Menu/Textures/Road Pink", "Bubble House(Clone)"},
        {50, 1, 0, 1, true, "Menu/Music/Desert", "Menu/Textures/Road Desert", "Adobe House(Clone)"},
        {50, 0, 0, 0, false, "Menu/Music/Desert", "Menu/Textures/Road Desert", "House 0"},
        {89, 0, 2, 1, true, "Menu/Music/Candy", "Menu/Textures/Road Candy", "Cake Hotel(Clone)"},
        {30, 0, 2, 0, false, "Menu/Music/Candy", "Menu/Textures/Road Candy", "Cake Hotel(Clone)"},
        {90, 0, 0, 0, false, "Menu/Music/Desert", "Menu/Textures/Road Desert", "House 0"},
        {119, 0, 0, 0, false, "Menu/Music/Desert", "Menu/Textures/Road Desert", "House 0"},
    };
    for (const Row& r : rows) {
        // Theme and weather are static and carry over from the row before, so each row writes its
        // own start before the menu's first frame compares against it.
        Gen::theme = r.themeBefore;
        Gen::weather = 0;
        TestWorld w;
        catalogue(w, r.n);
        w.loadJson(themeScene(), "Main Menu");
        w.step();
        const std::string label = std::to_string(r.n) + " from theme " + std::to_string(r.themeBefore);
        EXPECT_EQ(Gen::theme, r.theme) << label;
        EXPECT_EQ(Gen::weather, r.weather) << label;
        EXPECT_EQ(w.get("Rain").activeSelf(), r.rain) << label;
        EXPECT_EQ(musicOf(w), r.music) << label;
        EXPECT_EQ(textureOf(w, "Menu/Materials/Road"), r.road) << label;
        // The name tells whether the row was rebuilt: a (Clone) comes from a theme folder, House 0
        // is the house the scene was written with.
        EXPECT_EQ(row(w, "Houses").front(), r.firstHouse) << label;
        EXPECT_TRUE(w.get("Cops/Cop " + std::to_string(r.theme)).activeSelf()) << label;
    }
}

TEST_F(MenuTheme, BandThatLeavesTheWeatherKeepsRainAndWeather) {
    Gen::weather = 1;
    TestWorld w;
    // Ten is the one count whose band changes the theme from 0 to 1 and says nothing about
    // weather, so both the number and the rain object must survive the change.
    catalogue(w, 10);
    w.loadJson(themeScene(), "Main Menu");
    // Switched on after loading but before the first frame, so the theme change finds the rain
    // already falling.
    w.get("Rain").setActive(true);
    w.step();
    EXPECT_EQ(Gen::theme, 1);
    EXPECT_EQ(Gen::weather, 1);
    EXPECT_TRUE(w.get("Rain").activeSelf());
}

TEST_F(MenuTheme, RebuiltRowsTakeTheOldPositionsAndPopInMovingAtMenuStart) {
    TestWorld w;
    catalogue(w, 12);
    // Six old houses against four templates: the rebuild stops when the templates run out instead
    // of repeating them, so two places stay empty.
    w.loadJson(themeScene(6), "Main Menu");
    w.step();
    const auto houses = row(w, "Houses");
    ASSERT_EQ(houses.size(), 4u) << "four templates for six old places";
    EXPECT_EQ(houses[0], "Bubble House(Clone)") << "the folder's load order, by name";
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* h = nullptr;
        // Searched by hand so that a child marked for destruction is never taken for the new one
        // of the same name.
        for (auto& c : w.get("Houses").children())
            if (!c->pendingDestroy() && c->name() == houses[static_cast<size_t>(i)]) h = c.get();
        ASSERT_NE(h, nullptr);
        EXPECT_NE(h->getComponent<Quorvath::MainMenuThemeItem>(), nullptr);
        EXPECT_TRUE(h->getComponent<Quorvath::MenuMoveForward>()->enabled()) << "menu start lets them move";
        EXPECT_FLOAT_EQ(h->transform().position().x, -9);
    }
    // The first rebuilt house took the old first place (z 0) and has moved one frame since.
    engine::SceneObject* first = w.get("Houses").childNamed("Bubble House(Clone)");
    // At speed 5 and 1/60 s a frame that is about -0.083. A house that stood still would be at 0,
    // one placed elsewhere would be far off.
    EXPECT_NEAR(first->transform().position().z, -5 * w.frameTime(), 1e-4f);
    EXPECT_LT(first->transform().localScale().x, 0.2f) << "the pop-in starts from nothing";
    float peak = 0;
    // 70 frames are a little over a second, enough for the pop-in to finish. The peak is tracked
    // on the way because the overshoot is gone by the end, where the scale must be exactly 1.
    for (int i = 0; i < 70; ++i) {
        w.step();
        peak = std::max(peak, first->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.05f) << "the elastic overshoot";
    EXPECT_EQ(first->transform().localScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(row(w, "Items").size(), 2u);
}

TEST_F(MenuTheme, LaterThemeChangeLeavesTheRowsStillUntilMoveIsEnabled) {
    TestWorld w;
    enterMenu(w, 0);
    auto& changer = *MainMenuThemeChanger::instance;
    // Called directly, as a later change would be, and not through menu start. The rows are
    // rebuilt either way, but here the new movers stay off until EnableChildsMove.
    changer.ChangeMyTheme(2);
    EXPECT_EQ(Gen::theme, 0) << "ChangeMyTheme does not write the theme";
    w.step();
    engine::SceneObject* house = w.get("Houses").childNamed("Cake Hotel(Clone)");
    ASSERT_NE(house, nullptr);
    const float z = house->transform().position().z;
    w.run(0.5);
    // Exact equality over half a second: a mover that is switched off adds nothing to z, not even
    // a small step.
    EXPECT_EQ(house->transform().position().z, z);
    changer.EnableChildsMove();
    w.run(0.5);
    EXPECT_LT(house->transform().position().z, z);
    EXPECT_EQ(musicOf(w), "Menu/Music/Candy");
    // The spawner's folder has to follow the theme too, or new houses of the old theme would join
    // the rebuilt row.
    EXPECT_EQ(w.get("Spawner").getComponent<Quorvath::MenuObjectSpawner>()->spawnGroups[0].resourcesPath,
              "Menu/Buildings/Candy");
}

TEST_F(MenuTheme, LiveriesFollowTheMusic) {
    struct Row {
        int theme;
        const char *camry, *ford, *dog;
    };
    // Not each theme has a picture of its own for each livery: theme 1 shows the Desert dog, and
    // theme 2 shows the car and van of theme 1. The rows run in order on one world, so each starts
    // from what the row before left behind.
    const Row rows[] = {{0, "Police Car Desert", "Police Van Desert", "Police Dog Desert"},
                        {1, "Police Car Pink", "Police Van Pink", "Police Dog Desert"},
                        {2, "Police Car Pink", "Police Van Pink", "Police Dog Candy"}};
    TestWorld w;
    enterMenu(w, 0);
    for (const Row& r : rows) {
        // The liveries are not called here. The music change has to reach them, which is the link
        // this test guards.
        Quorvath::MuiscManager::instance->ChangeMyMusic(r.theme);
        EXPECT_EQ(textureOf(w, "Cars/Materials/Police Car Body"), std::string("Menu/Textures/") + r.camry) << r.theme;
        EXPECT_EQ(textureOf(w, "Menu/Materials/Police Van Body"), std::string("Menu/Textures/") + r.ford) << r.theme;
        EXPECT_EQ(textureOf(w, "EnemyCharacters/Materials/Dog Fur"), std::string("Menu/Textures/") + r.dog) << r.theme;
    }
    // 7 matches no theme. The dog must keep the Candy picture from the last row, not fall back to
    // a default.
    Quorvath::ObjectsThemeChanger::instance->ChangeTheme(7);
    EXPECT_EQ(textureOf(w, "EnemyCharacters/Materials/Dog Fur"), "Menu/Textures/Police Dog Candy")
        << "other numbers change nothing";
}

TEST_F(MenuTheme, LeavingTheMenuPutsRoadAndFloorBackOnDesert) {
    TestWorld w;
    // 30 levels lie in the band 29 to 48, so the menu turns to theme 2 and the floor has something
    // to be put back from.
    enterMenu(w, 30);
    EXPECT_EQ(textureOf(w, "Menu/Materials/Floor"), "Menu/Textures/Floor Candy");
    // Loading another scene takes the menu down, but its materials are shared resources and live
    // on. Without a reset on leaving, road and floor would keep the Candy pictures.
    w.loadJson(R"({"objects": [{"name": "Elsewhere"}]})", "Level 3");
    w.step();
    EXPECT_EQ(textureOf(w, "Menu/Materials/Road"), "Menu/Textures/Road Desert");
    EXPECT_EQ(textureOf(w, "Menu/Materials/Floor"), "Menu/Textures/Floor Desert");
    EXPECT_EQ(textureOf(w, "EnemyCharacters/Materials/Dog Fur"), "Menu/Textures/Police Dog Candy") << "liveries stay";
}

TEST_F(MenuTheme, LaterEntryWithTheThemeUnchangedShowsTheStreetOfThatTheme) {
    TestWorld w;
    enterMenu(w, 30);
    // This pointer is read again after two more scene loads, so the Music object has to outlive
    // them.
    auto* source = w.get("Music").getComponent<engine::AudioSource>();
    w.run(2);
    const float played = source->time();
    // Back from a race: the menu scene starts from its authored Desert street again.
    w.loadJson(R"({"objects": [{"name": "Race"}]})", "Level 3");
    w.step();
    // The theme is already 2, the target for 30 levels, so comparing the two finds no change. The
    // scene, however, is written with the Desert street, so rows, road, spawner and cop still have
    // to be set to the current theme.
    w.loadJson(themeScene(), "Main Menu");
    w.step();
    EXPECT_EQ(Gen::theme, 2);
    EXPECT_EQ(row(w, "Houses").front(), "Cake Hotel(Clone)");
    EXPECT_EQ(textureOf(w, "Menu/Materials/Road"), "Menu/Textures/Road Candy");
    EXPECT_EQ(w.get("Spawner").getComponent<Quorvath::MenuObjectSpawner>()->spawnGroups[1].resourcesPath,
              "Menu/Items/Candy");
    EXPECT_TRUE(w.get("Cops/Cop 2").activeSelf());
    EXPECT_FALSE(w.get("Cops/Cop 0").activeSelf());
    EXPECT_EQ(musicOf(w), "Menu/Music/Candy");
    // About two seconds had been played. A restart would bring the time back near 0, so a larger
    // value proves that the same playback went on.
    EXPECT_GT(source->time(), played) << "the music was not restarted";
    EXPECT_EQ(textureOf(w, "EnemyCharacters/Materials/Dog Fur"), "Menu/Textures/Police Dog Candy");
}

TEST_F(MenuTheme, ShortDataWarnsOnceAndReadsNothingOutOfRange) {
    TestWorld w;
    catalogue(w, 30);
    // Theme 2 needs index 2, but this scene has two cops and a single dog texture, so both lookups
    // run past the end and must be skipped with a warning.
    w.loadJson(themeScene(6, 2, R"(["Menu/Textures/Police Dog Desert"])"), "Main Menu");
    w.step();
    EXPECT_EQ(Gen::theme, 2);
    // The cops of the other themes are switched off even though there is none to show in their
    // place.
    EXPECT_FALSE(w.get("Cops/Cop 0").activeSelf());
    EXPECT_FALSE(w.get("Cops/Cop 1").activeSelf());
    EXPECT_EQ(w.log().count(engine::LogLevel::Warning), 2) << "one for the cop, one for the livery";
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "No cop object for theme 2"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "dogPolice"));
    // One short list must not stop the rest: the car's livery is still applied.
    EXPECT_EQ(textureOf(w, "Cars/Materials/Police Car Body"), "Menu/Textures/Police Car Pink")
        << "the others still set";
}

TEST_F(MenuTheme, EmptySceneryFolderEmptiesTheRowWithAWarning) {
    // A game folder without any Menu/ scenery: an empty one.
    const auto empty = std::filesystem::temp_directory_path() / ("quorvath-no-scenery-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // The capture is made before the runtime, so it also holds what is logged while that starts
    // up.
    engine::LogCapture log;
    engine::RuntimeConfig config;
    config.assetsDir = empty;
    engine::Runtime rt(std::move(config));
    testing_support::installTestServices(rt);
    engine::SceneObject& o = rt.createObject("Catalogue");
    // Marked persistent so that the scene load below does not remove the level count before the
    // menu reads it.
    rt.markPersistent(o);
    auto& db = o.addComponent<Quorvath::MissionsDB>();
    Quorvath::MissionsDB::instance = &db;
    // 12 lies in the band from 11 to 28, so the theme wanted is 1 and the Pink folders are the
    // ones looked for.
    db.playerCurrentBillboardMission = 12;
    // The scene has no spawner, rain, music or liveries. The check for zero errors below asks that
    // the theme change gets by without them.
    ASSERT_TRUE(rt.loadSceneFromJson("Main Menu", engine::Json::parse(R"({"objects": [
        {"name": "Houses", "children": [{"name": "House 0"}, {"name": "House 1"}]},
        {"name": "Items"},
        {"name": "Cops", "children": [{"name": "Cop 0"}, {"name": "Cop 1"}, {"name": "Cop 2"}]},
        {"name": "Theme", "components": [{"type": "MainMenuThemeChanger", "houseParent": "Houses",
            "itemsParent": "Items", "policeCops": ["Cops/Cop 0", "Cops/Cop 1", "Cops/Cop 2"]}]}]})")));
    rt.frame(1.0f / 60);
    // The first frame applies the theme and marks the old houses; the second gives their removal
    // time to finish, since childCount, unlike row(), does not leave out those still waiting.
    rt.frame(1.0f / 60);
    EXPECT_EQ(rt.findByPath("Houses")->childCount(), 0) << "the old buildings are gone";
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "No objects found in Resources/Menu/Buildings/Pink"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "No objects found in Resources/Menu/Items/Pink"));
    EXPECT_EQ(Gen::theme, 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    std::filesystem::remove_all(empty);
}
