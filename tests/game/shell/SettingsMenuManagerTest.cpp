/*
 * Plays launches of the menu against SettingsMenuManager: a test seeds the device language or the
 * store, loads the scene, lets frames pass and reads the store, the localization service, the
 * audio and the widgets. The FirstOpen key decides whether the start takes the device language or
 * the stored LocaleKey. A language button moves langIndex at once, but the shown language follows
 * some frames later, so tests call settle() before they read it. The music and sound switches take
 * effect within the call and are checked without a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/localization/LocalizedString.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/SettingsMenuManager.hpp"
#include "support/TestWorld.hpp"

using Quorvath::SettingsMenuManager;
using testing_support::TestWorld;

namespace {

// Positions in the locale list, shared by langIndex, selectedLocaleIndex() and the stored
// LocaleKey. The order matters beyond the names: tests count presses with these numbers and take 0
// and 6 as the ends where the buttons wrap.
constexpr int kEnglish = 0, kArabic = 1, kChinese = 2, kFrench = 3, kPortuguese = 4, kRussian = 5, kSpanish = 6;
// Byte values scaled to the 0 to 1 range, so 96 becomes about 0.376.
const engine::Color kOn{96 / 255.0f, 1, 0, 1};
const engine::Color kOff{241 / 255.0f, 28 / 255.0f, 34 / 255.0f, 1};

// A panel laid out as the menu's: child 1 the music switch, child 2 the sound switch, each
// with its "off" mark as child 0; three labels elsewhere follow the language.
constexpr const char* kScene = R"({"objects": [
    {"name": "Music Player", "tag": "Music", "components": [{"type": "AudioSource", "playOnAwake": false}]},
    {"name": "Settings", "components": [{"type": "SettingsMenuManager", "settingMenuTrans": "Settings/Panel"}],
     "children": [{"name": "Panel", "active": false, "components": [{"type": "RectTransform"}], "children": [
        {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "LocalizeText", "table": "Settings", "entry": "Settings"}]},
        {"name": "Music Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "Off", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Sound Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "Off", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Language", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "LocalizeText", "table": "Settings", "entry": "Language"}]}]}]},
    {"name": "Car Button", "components": [{"type": "Text"}, {"type": "LocalizeText", "table": "Menu", "entry": "Cars"}]}
]})";

struct SettingsTest : ::testing::Test {
    // Held by pointer so that one test can end a world and begin another.
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    TestWorld& w() { return *world; }
    // A fresh process, for tables of launches.
    void restart() {
        // The old world is destroyed before the new one is built. The assignment alone would
        // construct the new world first, and two would be alive at once over the same process-wide
        // state. References taken from the old world are dangling after this.
        world.reset();
        world = std::make_unique<TestWorld>();
    }

    // A launch: the device's language, then the menu with the panel.
    void launch(const std::string& deviceLanguage = "English") {
        // Has to come before the load, because a first launch reads the device language as the
        // menu starts.
        w().rt().service<engine::Device>()->setSystemLanguage(deviceLanguage);
        w().loadJson(kScene, "Main Menu");
    }
    // The start, then the frame the tables are read in, then the change itself.
    void settle() { w().step(3); }
    // FirstOpen = 1 is what the close button stores, and it makes the start use LocaleKey in place
    // of the device language. Both keys are written before the load, and storedLocale goes in
    // unchecked so that tests can plant values such as -1 or 99.
    void laterLaunch(int storedLocale) {
        w().rt().store().setInt("FirstOpen", 1);
        w().rt().store().setInt("LocaleKey", storedLocale);
        launch();
        settle();
    }

    // The panel's labels bind when it first shows, as a player opens it.
    void openPanel() {
        w().get("Settings/Panel").setActive(true);
        w().step();
    }

    // Looked up on each call, since a reload or restart() replaces the object.
    SettingsMenuManager& settings() { return *w().get("Settings").getComponent<SettingsMenuManager>(); }
    engine::Localization& loc() { return *w().rt().service<engine::Localization>(); }
    // The language actually in force, which lags behind langIndex while a change is still running.
    int shownLanguage() { return loc().selectedLocaleIndex(); }
    std::string text(const std::string& path) { return w().get(path).getComponent<engine::Text>()->text; }
    bool panelOpen() { return w().get("Settings/Panel").activeSelf(); }
    engine::Image& switchImage(const std::string& name) {
        return *w().get("Settings/Panel/" + name).getComponent<engine::Image>();
    }
    // Reads the mark's own flag, not whether it is visible, so it gives the right answer while the
    // panel around it is still closed.
    bool offMark(const std::string& name) { return w().get("Settings/Panel/" + name + "/Off").activeSelf(); }
    engine::AudioSource& music() { return *w().get("Music Player").getComponent<engine::AudioSource>(); }
    // The volume of the listener, which the sound switch drives. The music source is set to ignore
    // it and has a volume of its own.
    float listener() { return w().rt().service<engine::AudioListener>()->volume(); }
    // A missing key reads as -1, which can't be mistaken for a switch stored as 0 or 1.
    float stored(const char* key) { return w().rt().store().getFloat(key, -1); }
};

}  // namespace

TEST_F(SettingsTest, TheFirstLaunchPicksTheDeviceLanguageStoresItAndOpensThePanel) {
    struct Case {
        const char* device;
        int index;
    };
    // Device languages with no entry in the list end up as English: here Japanese,
    // ChineseTraditional and Unknown. Of the two Chinese names just the simplified one leads to
    // index 2.
    const Case cases[] = {
        {"French", kFrench},         {"English", kEnglish},           {"Japanese", kEnglish},
        {"Arabic", kArabic},         {"ChineseSimplified", kChinese}, {"ChineseTraditional", kEnglish},
        {"Portuguese", kPortuguese}, {"Russian", kRussian},           {"Spanish", kSpanish},
        {"Unknown", kEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // A new world per case, so the stored locale and the log line checked below come from this
        // launch and not from the one before.
        restart();
        launch(c.device);
        settle();
        EXPECT_EQ(settings().langIndex, c.index);
        EXPECT_EQ(shownLanguage(), c.index);
        // The default of -1 keeps a key that was never written apart from English, which is 0.
        EXPECT_EQ(w().rt().store().getInt("LocaleKey", -1), c.index);
        EXPECT_TRUE(panelOpen());
        EXPECT_FALSE(w().rt().store().has("FirstOpen")) << "written only by the close button";
        EXPECT_TRUE(w().log().contains(engine::LogLevel::Info, std::string("Device Language: ") + c.device));
    }
}

TEST_F(SettingsTest, UntilThePanelIsClosedEveryStartRepeatsTheDeviceChoice) {
    launch("French");
    settle();
    settings().XButtonClicked();
    EXPECT_EQ(w().rt().store().getInt("FirstOpen", 0), 1);

    // The next launch on another device language keeps the stored French and the panel shut.
    w().rt().service<engine::Device>()->setSystemLanguage("Spanish");
    // Loading the menu again in the same world keeps the store, which stands in for the next
    // launch. Had the device choice been repeated, the language would now be Spanish (6) and the
    // panel open.
    w().loadJson(kScene, "Main Menu");
    settle();
    EXPECT_EQ(shownLanguage(), kFrench);
    EXPECT_FALSE(panelOpen());
}

TEST_F(SettingsTest, ALaterLaunchShowsTheStoredLanguageWithThePanelShut) {
    laterLaunch(kRussian);
    EXPECT_EQ(settings().langIndex, kRussian);
    EXPECT_EQ(shownLanguage(), kRussian);
    // This label lies outside the panel and is active from the load, so it has its text without
    // openPanel().
    EXPECT_EQ(text("Car Button"), "Машины") << "the menu's own labels follow too";
    EXPECT_FALSE(panelOpen());
}

TEST_F(SettingsTest, AStoredLanguageOutsideTheListFallsBackToEnglish) {
    // -1 and 7 are the direct neighbours of the valid range 0 to 6, and 99 lies far outside it.
    for (int bad : {-1, 7, 99}) {
        SCOPED_TRACE(bad);
        restart();
        laterLaunch(bad);
        EXPECT_EQ(settings().langIndex, kEnglish);
        EXPECT_EQ(shownLanguage(), kEnglish);
        // The bad number is also replaced in the store, so it does not come back at the next
        // launch.
        EXPECT_EQ(w().rt().store().getInt("LocaleKey", -1), kEnglish);
        EXPECT_TRUE(w().log().contains(engine::LogLevel::Warning, "names no language"));
    }
}

TEST_F(SettingsTest, TheLanguageButtonsStepThroughTheSevenLanguagesAndWrap) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    // Covers a plain step both ways and the wrap at both ends: 6 next gives 0, and 0 previous
    // gives 6.
    const Case cases[] = {{kEnglish, true, kArabic},   {kFrench, true, kPortuguese}, {kSpanish, true, kEnglish},
                          {kEnglish, false, kSpanish}, {kArabic, false, kEnglish},   {kPortuguese, false, kFrench}};
    laterLaunch(kEnglish);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        // Written directly to set the starting point without a language change. The shown language
        // is still that of the previous case here, so the button must step from langIndex and not
        // from the locale in force.
        settings().langIndex = c.from;
        if (c.next) settings().NextLangButtonClikced();
        else settings().PreviousLangButtonClikced();
        EXPECT_EQ(settings().langIndex, c.to);
        settle();
        EXPECT_EQ(shownLanguage(), c.to);
        EXPECT_EQ(w().rt().store().getInt("LocaleKey", -1), c.to);
    }
}

TEST_F(SettingsTest, AllSevenInOrderFromEnglishByNext) {
    laterLaunch(kEnglish);
    openPanel();
    // Eight entries for seven languages: the label is read before each press, so the last round
    // comes after seven presses and must be back at English.
    const char* names[] = {"English", "العربية", "简体中文", "Français", "Português", "Русский", "Español", "English"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text("Settings/Panel/Language"), names[i]);
        settings().NextLangButtonClikced();
        settle();
    }
}

TEST_F(SettingsTest, ALanguageChangeReachesEveryLocalisedStringAtOnce) {
    laterLaunch(kEnglish);
    openPanel();
    // This string belongs to no scene object and carries an argument, so the change has to reach
    // plain listeners too and format the 120 again in the new language.
    engine::LocalizedString best("Race", "High Distance", {engine::Value(120)});
    std::string bestShown;
    best.onChanged([&](const std::string& t) { bestShown = t; });
    // No step has run since onChanged, so registering a listener hands it the current text
    // straight away.
    EXPECT_EQ(bestShown, "Best: 120 m");

    // Three presses without a frame between them take the index 0, 1, 2, 3; the text then goes
    // straight to French.
    for (int i = 0; i < kFrench; ++i) settings().NextLangButtonClikced();
    settle();
    EXPECT_EQ(text("Settings/Panel/Title"), "Paramètres");
    EXPECT_EQ(text("Settings/Panel/Language"), "Français");
    EXPECT_EQ(text("Car Button"), "Voitures");
    EXPECT_EQ(bestShown, "Record : 120 m");
    EXPECT_EQ(w().rt().store().getInt("LocaleKey", -1), kFrench);
}

TEST_F(SettingsTest, TwoPressesInOneFrameMoveTheIndexByTwoAndChangeTheLanguageOnceToTheLastAsked) {
    laterLaunch(kEnglish);
    engine::LocalizedString title("Settings", "Settings");
    int changes = 0;
    title.onChanged([&](const std::string&) { ++changes; });
    // Registering already called the listener once with the current text, and that call is not a
    // language change.
    changes = 0;

    settings().NextLangButtonClikced();
    // active marks a change in progress. It is set by the first press and must be clear again once
    // the change has landed.
    EXPECT_TRUE(settings().active) << "a change waits at least a frame";
    settings().NextLangButtonClikced();
    EXPECT_EQ(settings().langIndex, kChinese);
    settle();
    // One notification for two presses: the listener never saw Arabic (1), the index passed
    // through on the way to Chinese (2).
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(settings().active);
    // The second request joined the running change, so the shown language is the index's.
    EXPECT_EQ(shownLanguage(), kChinese);
    EXPECT_EQ(w().rt().store().getInt("LocaleKey", -1), kChinese);
}

TEST_F(SettingsTest, ARequestForALanguageOutsideTheListIsRefused) {
    laterLaunch(kSpanish);
    for (int bad : {-1, 7}) {
        // Called directly, because the buttons wrap and would not produce -1 or 7 from a valid
        // index.
        settings().ChangeLocale(bad);
        // Gives a wrongly accepted request the frames it would need to show itself; checking at
        // once would prove nothing.
        settle();
        EXPECT_EQ(shownLanguage(), kSpanish);
        EXPECT_EQ(w().rt().store().getInt("LocaleKey", -1), kSpanish);
    }
    EXPECT_TRUE(w().log().contains(engine::LogLevel::Warning, "Language 7 does not exist"));
}

TEST_F(SettingsTest, TheStartStoresBothSwitchesOnAndShowsThem) {
    launch();
    settle();
    EXPECT_FLOAT_EQ(stored("MusicVolume"), 1);
    EXPECT_FLOAT_EQ(stored("SoundVolume"), 1);
    EXPECT_EQ(switchImage("Music Button").color, kOn);
    EXPECT_EQ(switchImage("Sound Button").color, kOn);
    EXPECT_FALSE(offMark("Music Button"));
    EXPECT_FALSE(offMark("Sound Button"));
    // The stored switch is 1, but the source plays at a quarter of full volume. The two numbers
    // are separate: the store holds on or off, the source holds the loudness for on.
    EXPECT_FLOAT_EQ(music().volume, 0.25f);
    // Without this flag the sound switch, which sets the listener to 0, would silence the music as
    // well.
    EXPECT_TRUE(music().ignoreListenerVolume);
    EXPECT_FLOAT_EQ(listener(), 1);
}

TEST_F(SettingsTest, TheSwitchesPersistAndDriveTheMusicSourceAndTheListener) {
    laterLaunch(kEnglish);
    settings().SoundsFXButtonClicked();
    EXPECT_FLOAT_EQ(stored("SoundVolume"), 0);
    EXPECT_EQ(switchImage("Sound Button").color, kOff);
    EXPECT_TRUE(offMark("Sound Button"));
    EXPECT_FLOAT_EQ(listener(), 0);
    EXPECT_FLOAT_EQ(music().volume, 0.25f) << "music on with sound off: music soft, all other audio silent";
    // The listener is at 0 here, so a value above 0 shows that the music really escapes it.
    EXPECT_GT(music().effectiveVolume(), 0);

    settings().MusicButtonClicked();
    EXPECT_FLOAT_EQ(stored("MusicVolume"), 0);
    EXPECT_EQ(switchImage("Music Button").color, kOff);
    EXPECT_TRUE(offMark("Music Button"));
    EXPECT_FLOAT_EQ(music().volume, 0) << "music off whatever the sound switch says";
    // Sound comes back on while music is off: the listener returns to 1 and the music source must
    // stay at 0.
    settings().SoundsFXButtonClicked();
    EXPECT_FLOAT_EQ(music().volume, 0);
    EXPECT_FLOAT_EQ(listener(), 1);

    settings().MusicButtonClicked();
    EXPECT_FLOAT_EQ(stored("MusicVolume"), 1);
    EXPECT_EQ(switchImage("Music Button").color, kOn);
    EXPECT_FALSE(offMark("Music Button"));
    EXPECT_FLOAT_EQ(music().volume, 0.25f);
}

TEST_F(SettingsTest, AStoredVolumeOtherThanZeroOrOneShowsOffAndThePressStoresZero) {
    // Stored before the launch, so the start finds a value and has to leave it as it is. The
    // presses then take it from 0.5 to 0 and from 0 to 1.
    w().rt().store().setFloat("MusicVolume", 0.5f);
    laterLaunch(kEnglish);
    EXPECT_EQ(switchImage("Music Button").color, kOff);
    EXPECT_FLOAT_EQ(music().volume, 0);
    settings().MusicButtonClicked();
    EXPECT_FLOAT_EQ(stored("MusicVolume"), 0) << "1 is stored only from exactly 0";
    settings().MusicButtonClicked();
    EXPECT_FLOAT_EQ(stored("MusicVolume"), 1);
}

TEST_F(SettingsTest, ThePrivacyLinkOpensThroughTheDeviceAndAMissingMusicObjectIsReported) {
    laterLaunch(kEnglish);
    settings().PrivacyPolicyButtonClicked("https://example.org/privacy");
    const auto& opened = w().rt().service<engine::Device>()->openedUrls();
    // Stops the test here on a mismatch, since reading element 0 of an empty list would be
    // undefined behaviour.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/privacy");

    // Removes the one object tagged Music, so the next press has no source to set.
    w().rt().destroy(w().get("Music Player"));
    w().step();
    settings().MusicButtonClicked();
    EXPECT_TRUE(w().log().contains(engine::LogLevel::Error, "no object tagged \"Music\""));
    // The switch was on (1), so the press stores 0 even though there was no source to apply it to.
    EXPECT_FLOAT_EQ(stored("MusicVolume"), 0) << "the switch itself still works";
}
