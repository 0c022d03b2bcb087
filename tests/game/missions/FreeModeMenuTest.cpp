// The free-mode menu from the game's template: the best distance, the scene locks by the
// opened-level count, the locked message, and the start of free mode with the scene's music.
#include <gtest/gtest.h>

#include "LevelSelectScene.hpp"
#include "MissionsScene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Json.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/object/Transform.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/shell/ProcessState.hpp"

using Quorvath::Gen;
using testing_support::TestWorld;

namespace {

// The helpers are static and take the world as an argument, because some tests build a new world
// for every case.
struct FreeModeMenu : ::testing::Test {
    // Opens the levels before loading the scene, and adds a music player to it so that a test can
    // see which clip was chosen. The player does not play on awake.
    static void load(TestWorld& w, int opened) {
        level_select::openLevels(w, opened);
        const engine::Json music = {
            {"name", "Music"},
            {"components",
             engine::Json::array({{{"type", "AudioSource"}, {"loop", true}, {"playOnAwake", false}},
                                  {{"type", "MuiscManager"},
                                   {"clips", {"Menu/Music/Desert", "Menu/Music/Pink", "Menu/Music/Candy"}}}})}};
        level_select::load(w, false, engine::Json::array({music}));
        w.step(1);
    }
    // The name is appended directly to the panel's path, so pass it without a leading slash.
    static engine::SceneObject& element(TestWorld& w, const std::string& rel) {
        return w.get(std::string(level_select::kFreePanel) + rel);
    }
    static std::string text(TestWorld& w, const std::string& rel) {
        return element(w, rel).getComponent<engine::Text>()->text;
    }
    // Path of the clip now set on the music source, or an empty string when there is none.
    static std::string music(TestWorld& w) {
        auto clip = w.get("Music").getComponent<engine::AudioSource>()->clip;
        return clip ? clip->resourcePath : "";
    }
};

}  // namespace

TEST_F(FreeModeMenu, ShowsTheBestFreeModeDistanceInTheLanguageOfTheMenu) {
    TestWorld w;
    load(w, 1);
    auto& menu = level_select::freeMode(w);
    EXPECT_FALSE(w.get("Free Mode Menu/Free Mode Canvas/Panel").activeSelf());
    menu.ShowMenu();
    EXPECT_TRUE(menu.isMenuVisible);
    EXPECT_EQ(text(w, "Best Distance"), "Best Distance: 0 M") << "a fresh store reads 0";
    // The new distance is stored and the language changed while the menu is hidden, so the second
    // showing has to read both afresh. Text kept from the first showing would still say 0 M in
    // English.
    menu.HideMenu();
    w.run(1.5);
    w.rt().store().setInt("HighDistance", 1234);
    auto* lang = w.rt().service<engine::Localization>();
    ASSERT_TRUE(lang->setSelectedLocale(lang->localeIndexOfCode("fr")));
    menu.ShowMenu();
    w.step(1);
    EXPECT_EQ(text(w, "Best Distance"), "Meilleure distance : 1234 M");
    w.run(1.2);  // everything has arrived at 1.1 s
    for (const char* e : {"Best Distance", "Levels/Level 1", "Levels/Level 3", "Close Button"})
        EXPECT_FLOAT_EQ(element(w, e).transform().localScale().x, 1.0f) << e;
}

// Each threshold is tried from both sides: 10 keeps scene 2 locked and 11 opens it, 29 keeps scene
// 3 locked and 30 opens it.
TEST_F(FreeModeMenu, ScenesTwoAndThreeOpenAtElevenAndThirtyOpenedLevels) {
    struct Case {
        int opened;
        bool lock2, lock3;
    };
    for (const Case k : {Case{10, true, true}, Case{11, false, true}, Case{29, false, true}, Case{30, false, false}}) {
        SCOPED_TRACE(k.opened);
        // A new world for each case, so the levels opened for one count do not carry over into the
        // next.
        TestWorld w;
        load(w, k.opened);
        level_select::freeMode(w).ShowMenu();
        EXPECT_EQ(element(w, "Levels/Level 2/Lock").activeSelf(), k.lock2);
        EXPECT_EQ(element(w, "Levels/Level 3/Lock").activeSelf(), k.lock3);
    }
}

TEST_F(FreeModeMenu, ALockedSceneOnlySaysWhatItNeedsAndCannotBeStarted) {
    struct Case {
        const char* scene;
        int opened;
        const char* message;
    };
    // Both cases stop one level short of the threshold, where the scene is still locked.
    for (const Case k :
         {Case{"Level 2", 10, "Open 11 levels to unlock"}, Case{"Level 3", 29, "Open 30 levels to unlock"}}) {
        SCOPED_TRACE(k.scene);
        Quorvath::process_state::reset();
        TestWorld w;
        load(w, k.opened);
        auto& menu = level_select::freeMode(w);
        menu.ShowMenu();
        // Starting free mode sets the mode to 0, so a 1 that survives both presses shows that
        // nothing was started.
        Gen::GameMode = 1;
        for (int press = 0; press < 2; ++press) {  // twice: the same message again
            menu.LevelButtonCicked(k.scene);
            w.step(1);
            EXPECT_TRUE(element(w, "Needed Message").activeSelf());
            EXPECT_EQ(text(w, "Needed Message/Text"), k.message);
        }
        EXPECT_EQ(w.rt().activeSceneName(), "Main Menu");
        EXPECT_EQ(Gen::GameMode, 1) << "the mode is untouched";
    }
}

// The clip goes with the chosen scene and not with the current theme: the theme stays 1
// throughout, yet Level 1 gets the desert clip and Level 3 the candy one.
TEST_F(FreeModeMenu, AnOpenSceneStartsFreeModeThereWithItsThemeMusic) {
    struct Case {
        const char* scene;
        int opened;
        const char* music;
    };
    for (const Case k : {Case{"Level 1", 1, "Menu/Music/Desert"}, Case{"Level 2", 11, "Menu/Music/Pink"},
                         Case{"Level 3", 30, "Menu/Music/Candy"}}) {
        SCOPED_TRACE(k.scene);
        Quorvath::process_state::reset();
        // These values must come after the reset, which would otherwise undo them, and each
        // differs from what a start could be expected to leave: the mode has to change, the other
        // two have to stay.
        Gen::GameMode = 1;
        Gen::missionIndex = 4;
        Gen::theme = 1;
        TestWorld w;
        load(w, k.opened);
        level_select::freeMode(w).ShowMenu();
        level_select::freeMode(w).LevelButtonCicked(k.scene);
        // The clip and the mode are checked before the next step, since the press sets them at
        // once. The scene changes only on the step that follows, and the menu's music object is
        // looked up while its scene is still loaded.
        EXPECT_EQ(music(w), k.music);
        EXPECT_EQ(Gen::GameMode, 0);
        w.step(1);
        EXPECT_EQ(w.rt().activeSceneName(), k.scene);
        EXPECT_EQ(Gen::missionIndex, 4) << "free mode keeps what the menu left";
        EXPECT_EQ(Gen::theme, 1);
    }
}

// The visible flag flips on the call itself, while the panel stays active until its closing tween
// is over. That is why the panel is checked only after 1.2 s.
TEST_F(FreeModeMenu, HidingWhileHiddenDoesNothingAndTheToggleAlternates) {
    TestWorld w;
    load(w, 1);
    auto& menu = level_select::freeMode(w);
    menu.HideMenu();
    EXPECT_FALSE(menu.isMenuVisible);
    menu.ToggleMenu();
    EXPECT_TRUE(menu.isMenuVisible);
    menu.ToggleMenu();
    EXPECT_FALSE(menu.isMenuVisible);
    w.run(1.2);
    EXPECT_FALSE(w.get("Free Mode Menu/Free Mode Canvas/Panel").activeSelf()) << "hidden once its tween ends";
}
