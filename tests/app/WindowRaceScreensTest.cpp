// The race's own screens in a window under a virtual display, on a landscape and a portrait
// window: the pause screen, both end-of-run screens and the power-up buttons. Every piece sits
// inside the window, no two pieces overlap, the buttons carry their labels, and real clicks
// through SDL's event queue reach the button under them.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "VirtualDisplay.hpp"
#include "WindowedGame.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/FrontEnd.hpp"
#include "frontend/PngImage.hpp"
#include "game/common/Gen.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/shell/ProcessState.hpp"

using app_tests::VirtualDisplay;
using frontend::ScreenBox;
using Quorvath::Gen;

namespace {

// Drives the real race scene in a window and checks what the player would see and click after each
// step. WindowedRace wraps the running game: box() and the hit test read the layout of the last
// drawn frame, while object(), active() and text() read the live scene. Gen and the process state
// outlive a single game, so enterRace() resets and fills them before the scene loads. Each test
// opens the game, runs enough frames for a screen to arrive, and only then measures it. After a
// click or a message, frames have to pass before the new screen has boxes to ask for.
struct WindowSize {
    int width, height;
};
// Each TEST_P below runs once per entry, so an expectation has to hold for the wide and the tall
// layout alike.
constexpr WindowSize kSizes[] = {{1280, 720}, {540, 960}};

// Paths are looked up from the scene's root, with slashes between parent and child. They have to
// match the scene's object names exactly, or object() throws.
constexpr const char* kController = "Game Controller";
constexpr const char* kPauseButton = "Game Controller/Game Canvas/Pause Button";
constexpr const char* kPause = "Game Controller/Pause Canvas";
constexpr const char* kResume = "Game Controller/Pause Canvas/Resume Button";
constexpr const char* kPauseTitle = "Game Controller/Pause Canvas/Pause Title";
constexpr const char* kPauseRestart = "Game Controller/Pause Canvas/Navigation Buttons/Restart Button";
constexpr const char* kPauseMenu = "Game Controller/Pause Canvas/Navigation Buttons/Menu Button";
constexpr const char* kBase = "Game Controller/Game Over Canvas/Base";

// Joins with a slash: under(kBase, "Coins BG") gives "Game Controller/Game Over Canvas/Base/Coins
// BG". The root is a C string, so callers holding a std::string pass c_str().
std::string under(const char* root, const std::string& rest) { return std::string(root) + "/" + rest; }

// "Level 1" in a window of the given size, in the given mode (set before the scene starts, as
// the menu sets it).
class WindowedRace : public app_tests::WindowedGame {
public:
    // enterRace() runs while the base class's arguments are evaluated, so the game mode is in
    // place before WindowedGame is constructed.
    WindowedRace(WindowSize size, int gameMode) : WindowedGame(enterRace(gameMode), size.width, size.height) {}

    // A missing object is recorded with its path and then thrown, because a reference has no null
    // to return and the rest of the test could not go on.
    engine::SceneObject& object(const std::string& path) {
        engine::SceneObject* o = rt().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("missing " + path);
        return *o;
    }
    // A path that finds nothing counts as inactive, the same answer as for an object that is
    // switched off or sits under a switched-off parent.
    bool active(const std::string& path) {
        engine::SceneObject* o = rt().findByPath(path);
        return o && o->activeInHierarchy();
    }
    // The box the last drawn frame gave the object; an empty box when it was not laid out.
    ScreenBox box(const std::string& path) {
        // A missing box records a failure but does not stop the test. The empty box returned then
        // also fails the size checks in expectApartAndInside().
        const ScreenBox* b = front().layout().boxOf(object(path));
        EXPECT_NE(b, nullptr) << path << " is not on screen";
        return b ? *b : ScreenBox{};
    }
    std::string text(const std::string& path) {
        auto* label = object(path).getComponent<engine::Text>();
        EXPECT_NE(label, nullptr) << path;
        return label ? label->visibleText() : std::string();
    }
    // Expected words come from the game's own tables with no arguments filled in, so rewording an
    // entry does not break the tests.
    std::string localised(const char* table, const char* entry) {
        return rt().service<engine::Localization>()->resolve(table, entry, {});
    }
    // Looked up again on every call, so after a restart it gives the new scene's controller. Don't
    // hold the reference across a scene load.
    Quorvath::ZelkGameController& controller() {
        return *object(kController).getComponent<Quorvath::ZelkGameController>();
    }
    // The run ends as the on-foot driver's death ends it: the score frozen, then "GameOver".
    void endRun(int coins) {
        Gen::playerDieFlag = true;
        controller().score = coins;
        rt().sendMessage(object(kController), "GameOver", 0.2f);
    }

    // Hides the base class's click, so the qualified call is needed to avoid calling itself. The
    // two frames let the game take the event and act on it before the caller checks the result.
    void click(engine::Vec2 at) {
        WindowedGame::click(at);
        frames(2);
    }
    void clickMiddleOf(const std::string& path) { click(box(path).centre()); }

    // Every piece lies inside the window, and no two of them overlap.
    void expectApartAndInside(const std::vector<std::string>& pieces) {
        // Boxes are stored in the order of `pieces`, even when a check fails, so index i names the
        // same piece in both lists.
        std::vector<ScreenBox> boxes;
        for (const auto& p : pieces) {
            const ScreenBox b = box(p);
            EXPECT_GT(b.width, 0) << p;
            EXPECT_GT(b.height, 0) << p;
            EXPECT_GE(b.x, 0) << p << " runs off the left edge";
            EXPECT_GE(b.y, 0) << p << " runs off the bottom edge";
            EXPECT_LE(b.x + b.width, static_cast<float>(width())) << p << " runs off the right edge";
            EXPECT_LE(b.y + b.height, static_cast<float>(height())) << p << " runs off the top edge";
            boxes.push_back(b);
        }
        // Starting j after i tests each pair once and never a piece against itself.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const ScreenBox &a = boxes[i], &b = boxes[j];
                // The comparisons are strict, so pieces that only touch are apart: one spanning x
                // 0 to 100 and another starting at 100 fail `b.x < a.x + a.width`, since 100 < 100
                // is false.
                const bool overlap =
                    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
                EXPECT_FALSE(overlap) << pieces[i] << " and " << pieces[j] << " overlap";
            }
    }
    // The label sits on its button, so a click on the words reaches the button.
    void expectLabelOn(const std::string& label, const std::string& button, const std::string& words) {
        EXPECT_EQ(text(label), words) << label;
        const ScreenBox l = box(label), b = box(button);
        EXPECT_TRUE(b.contains(l.centre())) << label << " is not on " << button;
        // Lying inside the button's box is not enough, since another element could cover it. The
        // hit test asks the layout which element would really take a click at the label's centre.
        const frontend::UiElement* hit = front().layout().hit(l.centre());
        ASSERT_NE(hit, nullptr) << "nothing takes a click on " << label;
        EXPECT_EQ(hit->object, &object(button)) << "a click on " << label << " goes to " << hit->object->path();
    }

    // A failed ASSERT here leaves only this helper, and the calling test carries on.
    void pause() {
        frames(90);  // past the start delay: the game canvas is up
        clickMiddleOf(kPauseButton);
        ASSERT_TRUE(active(kPause));
        frames(1);  // the pause screen laid out
    }

private:
    static std::string enterRace(int gameMode) {
        // The reset comes first so that the mode and mission set after it stand, and nothing is
        // left over from an earlier test in the same process.
        Quorvath::process_state::reset();
        Gen::GameMode = gameMode;
        Gen::missionIndex = 0;
        return "Level 1";
    }
};

class WindowRaceScreens : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no window is opened without a
        // display.
        if (!VirtualDisplay::shared().running()) GTEST_SKIP() << VirtualDisplay::shared().problem();
    }
};

}  // namespace

TEST_P(WindowRaceScreens, ThePauseScreenShowsATitleAndThreeLabelledButtonsApart) {
    WindowedRace game(GetParam(), 0);
    ASSERT_TRUE(game.open());
    game.pause();
    game.expectApartAndInside({kPauseTitle, kResume, kPauseRestart, kPauseMenu});
    EXPECT_EQ(game.text(kPauseTitle), game.localised("Navigation", "Paused"));
    // The resume button's words sit in a child called "Label", while the two navigation buttons
    // call theirs "Text".
    game.expectLabelOn(under(kResume, "Label"), kResume, game.localised("Navigation", "Resume"));
    game.expectLabelOn(under(kPauseRestart, "Text"), kPauseRestart, game.localised("Navigation", "Restart"));
    game.expectLabelOn(under(kPauseMenu, "Text"), kPauseMenu, game.localised("Navigation", "Main Menu"));
}

TEST_P(WindowRaceScreens, AClickAnywhereOnResumeResumesTheRace) {
    WindowedRace game(GetParam(), 0);
    ASSERT_TRUE(game.open());
    game.pause();
    // Taken by value while the pause screen is up. The same points are used after each reopening,
    // so the button has to come back in the same place.
    const ScreenBox resume = game.box(kResume);
    const float in = 3;
    // The centre and four points 3 pixels in from the corners: a button from x 100 to 300 is
    // clicked at 103 and 297.
    const engine::Vec2 points[] = {resume.centre(),
                                   {resume.x + in, resume.y + in},
                                   {resume.x + resume.width - in, resume.y + in},
                                   {resume.x + in, resume.y + resume.height - in},
                                   {resume.x + resume.width - in, resume.y + resume.height - in}};
    for (const engine::Vec2 at : points) {
        SCOPED_TRACE(testing::Message() << "click at " << at.x << ", " << at.y);
        // pause() leaves the screen open for the first point. Each later point has to reopen it,
        // because the click before resumed the race.
        if (!game.active(kPause)) game.clickMiddleOf(kPauseButton);
        ASSERT_TRUE(game.active(kPause));
        ASSERT_FLOAT_EQ(game.rt().time().timeScale, 0);
        game.click(at);
        EXPECT_FALSE(game.active(kPause));
        EXPECT_TRUE(game.active(kPauseButton)) << "the race's own screen is back";
        EXPECT_FLOAT_EQ(game.rt().time().timeScale, 1);
    }
    // Still the same run, seconds later: nothing else took the clicks.
    game.frames(120);
    EXPECT_EQ(game.rt().activeSceneName(), "Level 1");
    EXPECT_FALSE(game.controller().isGameOver);
}

TEST_P(WindowRaceScreens, RestartOnThePauseScreenStartsTheRaceAgain) {
    WindowedRace game(GetParam(), 0);
    ASSERT_TRUE(game.open());
    game.pause();
    // Read after the race has been entered, so the restart alone should account for the one extra.
    const int racesBefore = Gen::gamePlayCounter;
    game.controller().score = 12345;  // marks this run's controller
    game.clickMiddleOf(kPauseRestart);
    EXPECT_FLOAT_EQ(game.rt().time().timeScale, 1) << "the restart runs its delay on a moving clock";
    game.frames(150);
    EXPECT_EQ(game.rt().activeSceneName(), "Level 1");
    EXPECT_EQ(Gen::gamePlayCounter, racesBefore + 1) << "the race scene was entered again";
    // controller() finds the current scene's controller, so a score still at 12345 would mean the
    // old run had survived.
    EXPECT_LT(game.controller().score, 100) << "a fresh run's coins";
    EXPECT_FALSE(game.active(kPause));
}

TEST_P(WindowRaceScreens, TheFreeModeEndOfRunShowsLabelledButtonsThenBothDistancesRestartAndMenu) {
    const std::string menu1 = under(kBase, "Free Mode Menu 1"), menu2 = under(kBase, "Free Mode Menu 2");
    WindowedRace game(GetParam(), 0);
    ASSERT_TRUE(game.open());
    game.frames(90);
    game.endRun(37);
    game.frames(60);
    ASSERT_TRUE(game.active(menu1));
    const std::string watchAd = under(menu1.c_str(), "Watch Ad Button"),
                      collect = under(menu1.c_str(), "Collect Button");
    game.expectApartAndInside({under(menu1.c_str(), "Game Over Text"), under(menu1.c_str(), "Current Coins Icon"),
                               watchAd, collect, under(kBase, "Coins BG")});
    EXPECT_EQ(game.text(under(menu1.c_str(), "Current Coins Icon/Text")), "37");
    const std::string offer = game.localised("Race", "Watch Ad");
    // Only the digit is looked for, which leaves the rest of the wording free to change.
    EXPECT_NE(offer.find("5"), std::string::npos) << "the watch-ad button says what it offers: " << offer;
    game.expectLabelOn(under(watchAd.c_str(), "Label"), watchAd, offer);
    game.expectLabelOn(under(collect.c_str(), "Label"), collect, game.localised("Race", "Collect"));

    game.clickMiddleOf(collect);
    game.frames(120);
    ASSERT_TRUE(game.active(menu2));
    EXPECT_FALSE(game.active(menu1));
    const std::string restart = under(menu2.c_str(), "Navigation Buttons/Restart Button");
    const std::string mainMenu = under(menu2.c_str(), "Navigation Buttons/Menu Button");
    const std::string current = under(menu2.c_str(), "Current Distance Text"),
                      best = under(menu2.c_str(), "High Distance Text");
    game.expectApartAndInside(
        {under(menu2.c_str(), "Game Over Text"), current, best, restart, mainMenu, under(kBase, "Coins BG")});
    // The run just ended is expected to hold the record, so both texts carry the same number. If
    // no distance was stored, the default -1 makes the search look for "-1", which a plain
    // distance doesn't contain.
    const int metres = game.rt().store().getInt("HighDistance", -1);
    EXPECT_NE(game.text(current).find(std::to_string(metres)), std::string::npos) << game.text(current);
    EXPECT_NE(game.text(best).find(std::to_string(metres)), std::string::npos) << game.text(best);
    // With equal numbers in both, only the wording around them can tell the two texts apart.
    EXPECT_NE(game.text(current), game.text(best)) << "the two distances say which is which";
    game.expectLabelOn(under(restart.c_str(), "Text"), restart, game.localised("Navigation", "Restart"));
    game.expectLabelOn(under(mainMenu.c_str(), "Text"), mainMenu, game.localised("Navigation", "Main Menu"));

    game.clickMiddleOf(mainMenu);
    game.frames(150);
    EXPECT_EQ(game.rt().activeSceneName(), "Main Menu");
}

TEST_P(WindowRaceScreens, TheMissionsEndOfRunKeepsEachPieceInItsOwnPlace) {
    const std::string menu = under(kBase, "Game Over Missions Menu 1");
    const auto in = [&](const char* rest) { return under(menu.c_str(), rest); };
    WindowedRace game(GetParam(), 1);
    ASSERT_TRUE(game.open());
    game.frames(60);
    // Sent while the race is still running, with 60 frames to play out before endRun() closes the
    // run.
    game.rt().sendMessage(game.object("Game Controller/Police 1"), "ChangeHealth", -1000.0f);
    game.frames(60);
    game.endRun(30);
    // Boxes measured while pieces are still moving in could overlap or lie outside the window.
    game.frames(180);  // every row, star and text has arrived
    ASSERT_TRUE(game.active(menu));
    game.expectApartAndInside({in("Game Over Text"), in("Stars/Star 1"), in("Stars/Star 2"), in("Stars/Star 3"),
                               in("Current Coins Icon"), in("Mission 1"), in("Mission 2"), in("Mission 3"),
                               in("Continue Button"), in("Watch Ad Button"), under(kBase, "Coins BG")});
    // The table entry may carry rich-text tags that the visible text leaves out, so they are
    // stripped before comparing.
    EXPECT_EQ(game.text(in("Game Over Text")), engine::Text::stripRichTags(game.localised("Race", "Game Over")));
    // These words are a sibling of the button, not a child, so the hit test matters here: a click
    // on them must still reach the button.
    game.expectLabelOn(in("Continue Text"), in("Continue Button"), game.localised("Race", "Continue"));
    game.expectLabelOn(in("Watch Ad Button/Label"), in("Watch Ad Button"), game.localised("Race", "Watch Ad"));
    for (const char* row : {"Mission 1/Text", "Mission 2/Text", "Mission 3/Text"})
        EXPECT_FALSE(game.text(in(row)).empty()) << row;
    // 30 coins from endRun() plus a reward of 25 make 55, so a change to the level's reward
    // changes this number.
    EXPECT_EQ(game.text(in("Current Coins Icon/Text")), "55") << "the run's 30 coins and the level's reward";
    // The race's heads-up display, health included, has gone with the race.
    EXPECT_FALSE(game.active("Game Controller/Game Canvas/Health Canvas"));
}

TEST_P(WindowRaceScreens, PowerUpButtonsShowTheirPictureAndCount) {
    WindowedRace game(GetParam(), 0);
    ASSERT_TRUE(game.open());
    game.frames(90);
    // The first grant is sent twice on purpose: its button must count 2 while the other two show
    // 1.
    for (const char* grant : {"ActivateNosButton", "ActivateNosButton", "ActivateMineButton", "ActivateMissileButton"})
        game.rt().sendMessage(game.object(kController), grant);
    game.frames(2);
    const std::string nos = "Game Controller/Game Canvas/Nos Button", mine = "Game Controller/Game Canvas/Mine Button",
                      missile = "Game Controller/Game Canvas/Missile Button";
    game.expectApartAndInside({nos, mine, missile, kPauseButton});
    // No frame runs between this capture and the boxes read in the loop, so box and picture
    // describe the same moment.
    const frontend::PngImage shot = game.front().capture();
    struct Case {
        std::string button;
        const char* count;
    };
    std::set<std::string> pictures;
    for (const Case& c : {Case{nos, "2"}, Case{mine, "1"}, Case{missile, "1"}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(game.text(c.button + "/Icon/Count"), c.count);
        auto* image = game.object(c.button).getComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite) << "no picture";
        pictures.insert(image->sprite->resourcePath);
        // A picture, not a plain square: many colours inside the button.
        const ScreenBox b = game.box(c.button);
        std::set<std::uint32_t> colours;
        for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.height); ++y)
            for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.width); ++x) {
                // Boxes measure y from the bottom and the picture counts rows from the top, so the
                // row is flipped: in a 720-high picture, y 0 reads row 719.
                const std::uint8_t* p = shot.at(x, shot.height - 1 - y);
                // Each channel is cut to 16 steps and packed into 12 bits, so slight shading does
                // not count as a new colour. A pixel of 255, 128, 0 becomes 15, 8, 0, packed as
                // 3968.
                colours.insert(static_cast<std::uint32_t>(p[0] / 16 << 8 | p[1] / 16 << 4 | p[2] / 16));
            }
        EXPECT_GT(colours.size(), 12u);
    }
    EXPECT_EQ(pictures.size(), 3u) << "each button has a picture of its own";
}

// The suffix names each run by its size, such as 1280x720. Test names need to be unique and made
// of letters, digits or underscores, so the separator is an "x".
INSTANTIATE_TEST_SUITE_P(LandscapeAndPortrait, WindowRaceScreens, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<WindowSize>& row) {
                             return std::to_string(row.param.width) + "x" + std::to_string(row.param.height);
                         });
