// The game in a window under a virtual display: screenshots of "Level 1" and of the main menu on a
// portrait window, clicks and keys through SDL's event queue, and the fallbacks when there is no
// display or no GL context.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QuorvathProcess.hpp"
#include "VirtualDisplay.hpp"
#include "WindowPixels.hpp"
#include "WindowedGame.hpp"
#include "app/GameSession.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Transform.hpp"
#include "frontend/FrontEnd.hpp"
#include "frontend/GameWindow.hpp"
#include "frontend/PngImage.hpp"
#include "game/common/SharedNames.hpp"

using app_tests::litPixelsOf;
using app_tests::pixelsOf;
using app_tests::QuorvathProcess;
using app_tests::TempFolder;
using app_tests::VirtualDisplay;
using app_tests::WindowedGame;

namespace {

// Size shared by the Level 1 screenshots and the in-process games below. The child process gets it
// as "640x360", and the picture has to come back with the same width and height.
constexpr int kWidth = 640, kHeight = 360;

// A macro because GTEST_SKIP returns from the function it stands in. Inside a helper function it
// would leave only the helper, and the test body would go on without a display.
#define NEED_DISPLAY() \
    if (!VirtualDisplay::shared().running()) GTEST_SKIP() << VirtualDisplay::shared().problem()

// Environment for a child process that is to find the shared virtual display. SDL's dummy audio
// driver lets it run on a machine without a sound device.
QuorvathProcess::Environment onDisplay() {
    return {{"DISPLAY", VirtualDisplay::shared().name()}, {"SDL_AUDIODRIVER", "dummy"}};
}

// The screenshot a successful run wrote to `file`; an empty picture (and a failure) otherwise.
frontend::PngImage screenshotOf(const app_tests::ProcessResult& r, const std::filesystem::path& file) {
    // EXPECT and not ASSERT here: gtest's ASSERT macros return without a value, which a function
    // returning a picture does not allow. Callers that go on to index or measure the picture check
    // its size themselves.
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    std::string error;
    auto image = frontend::PngImage::read(file, error);
    EXPECT_TRUE(image) << error << "\n" << r.describe();
    return image ? *image : frontend::PngImage{};
}

frontend::PngImage screenshotOfLevel1(TempFolder& tmp, double seconds) {
    // The run time is part of the file name, so two runs in one folder keep separate pictures: 2
    // seconds gives "level1-2.000000.png", 5 seconds "level1-5.000000.png".
    const auto file = tmp.path() / ("level1-" + std::to_string(seconds) + ".png");
    auto r = QuorvathProcess::run({"--window", "--scene", "Level 1", "--seconds", std::to_string(seconds), "--size",
                                   std::to_string(kWidth) + "x" + std::to_string(kHeight), "--screenshot",
                                   file.string(), "--data-dir", tmp.fresh("data").string()},
                                  onDisplay());
    return screenshotOf(r, file);
}

// The body colour of the car a fresh store drives, 0..255.
engine::Vec3 playerBodyColour() {
    std::ifstream in(std::string(QUORVATH_ASSETS_DIR) + "/resources/Cars/Materials/OldHondaCivic_0 Body.json");
    const engine::Json j = engine::Json::parse(in);
    const auto& c = j.at("colors").at("_Color");
    // The material stores each channel as a fraction, while the pixel helpers compare bytes: 0.2
    // becomes 51.
    return engine::Vec3{c[0].get<float>(), c[1].get<float>(), c[2].get<float>()} * 255.0f;
}

// Where the near-white pixels of the score text are in the top middle of the picture.
std::set<int> scoreTextPixels(const frontend::PngImage& im) {
    std::set<int> out;
    // Row 0 is the top of the picture. At 640x360 the search covers rows 0 to 89 and columns 240
    // to 399.
    for (int y = 0; y < im.height / 4; ++y)
        for (int x = im.width / 2 - im.width / 8; x < im.width / 2 + im.width / 8; ++x) {
            const std::uint8_t* p = im.at(x, y);
            // Each pixel is kept as one index, row times width plus column, so comparing two sets
            // compares the shape and place of the text and not just how much of it there is.
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) out.insert(y * im.width + x);
        }
    return out;
}

}  // namespace

TEST(WindowScreenshot, Level1ShowsThePlayersCarLowerMiddleAndTheScoreChanges) {
    NEED_DISPLAY();
    TempFolder tmp;
    const frontend::PngImage early = screenshotOfLevel1(tmp, 2);
    ASSERT_EQ(early.width, kWidth);
    ASSERT_EQ(early.height, kHeight);
    std::set<std::uint32_t> colours;
    // Four bytes make a pixel. The first three are packed into one number and alpha is left out,
    // so two pixels that differ only in alpha count as one colour.
    for (size_t i = 0; i < early.rgba.size(); i += 4)
        colours.insert(early.rgba[i] << 16 | early.rgba[i + 1] << 8 | early.rgba[i + 2]);
    EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) one colour";

    const engine::Vec3 body = playerBodyColour();
    // The four fractions are left, top, right and bottom of the searched box, measured from the
    // top left corner. At 640x360 this is columns 224 to 416 and rows 180 to 342.
    EXPECT_GT(litPixelsOf(early, body, 0.35f, 0.5f, 0.65f, 0.95f), 300) << "the car's body is not in the lower middle";
    // The counterpart of the check above: without it, a picture filled with the car's colour would
    // pass. A few stray matches are tolerated.
    EXPECT_LT(litPixelsOf(early, body, 0, 0, 1, 0.3f), 50)
        << "the car's colour shows at the top, where the camera has none";

    // A second process plays the same level for longer; nothing carries over from the first run
    // except the temporary folder.
    const frontend::PngImage later = screenshotOfLevel1(tmp, 5);
    const auto a = scoreTextPixels(early), b = scoreTextPixels(later);
    // Both sets must hold text before they are compared, since an empty set would differ from a
    // filled one and let the last check pass with no score on screen.
    EXPECT_GT(a.size(), 20u) << "no score text at the top";
    EXPECT_GT(b.size(), 20u) << "no score text at the top";
    EXPECT_NE(a, b) << "the score text looks the same after 3 more seconds";
}

TEST(WindowScreenshot, TheMainMenuIsSeenThroughItsCameraThoughItIsNotTaggedMain) {
    NEED_DISPLAY();
    TempFolder tmp;
    const auto file = tmp.path() / "menu.png";
    // No scene is named, so the game takes its own way to the menu within the six seconds. The
    // last output line has to name the main menu before the picture is judged.
    auto r = QuorvathProcess::run({"--window", "--seconds", "6", "--size", "640x360", "--screenshot", file.string(),
                                   "--data-dir", tmp.fresh("data").string()},
                                  onDisplay());
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    ASSERT_NE(r.lines.back().find("scene=\"Main Menu\""), std::string::npos) << r.describe();
    std::string error;
    const auto image = frontend::PngImage::read(file, error);
    ASSERT_TRUE(image) << error;
    // The whole picture is searched, because only the car's being visible matters here, not its
    // place.
    EXPECT_GT(litPixelsOf(*image, playerBodyColour(), 0, 0, 1, 1), 300) << "the showroom car is not seen";
}

namespace {

// A portrait screenshot of the main menu after its first launch, after `open` (scenario steps).
frontend::PngImage portraitMenu(TempFolder& tmp, const std::string& name, const std::string& open) {
    // The menu is loaded a second time so that it starts with the two prefs already set. `open` is
    // pasted in after the first run step, so it must be empty or begin with a comma. With the
    // store press the steps are prefs, load, run, press, run; the last run gives the opened panel
    // time to show before the screenshot.
    const auto scenario = tmp.write(name + ".json", R"({"scene": "Main Menu", "steps": [
        {"prefs": {"FirstOpen": 1, "Tips": 1}}, {"load": "Main Menu"}, {"run": 1})" +
                                                        open + R"(, {"run": 1}]})");
    // `name` also names the scenario file and the data folder, so calls sharing a temporary folder
    // need different names.
    const auto file = tmp.path() / (name + ".png");
    auto r = QuorvathProcess::run({"--scenario", scenario.string(), "--window", "--size", "540x960", "--screenshot",
                                   file.string(), "--data-dir", tmp.fresh(name).string()},
                                  onDisplay());
    return screenshotOf(r, file);
}

}  // namespace

TEST(WindowMenuLayout, OnAPortraitScreenTheButtonsSitInBarsAndAPanelOpensOverADimmedScreen) {
    NEED_DISPLAY();
    TempFolder tmp;
    const engine::Vec3 green{51, 153, 64};    // the missions button, and the store's watch-ad button
    const engine::Vec3 orange{217, 153, 26};  // the coin store button
    const frontend::PngImage menu = portraitMenu(tmp, "menu", "");
    ASSERT_EQ(menu.width, 540);
    // At 540x960 this box is 270 by 144 pixels, 38880 in all, so the button has to fill more than
    // a quarter of it.
    EXPECT_GT(pixelsOf(menu, green, 0, 0.85f, 0.5f, 1), 10000) << "the missions button is not at the bottom left";
    // Two buttons share this green, so only the position tells them apart. With the store closed,
    // none of it may appear above the bottom bar.
    EXPECT_LT(pixelsOf(menu, green, 0, 0, 1, 0.85f), 100) << "green where no button should be";
    EXPECT_GT(pixelsOf(menu, orange, 0, 0, 1, 0.08f), 4000) << "the coin store button is not in the top bar";

    const frontend::PngImage store = portraitMenu(tmp, "store", R"(, {"press": "Coin Store/Store Button"})");
    EXPECT_GT(pixelsOf(store, green, 0, 0.4f, 1, 0.75f), 20000) << "the store's watch-ad button is not in the middle";
    // The same strip that was full of green in the first picture. The button is still there, but
    // dimming shifts its colour away from the exact green that is counted.
    EXPECT_LT(pixelsOf(store, green, 0, 0.85f, 1, 1), 100) << "the missions button is not dimmed behind the store";
}

TEST(WindowFallback, WithoutADisplayTheGameRunsHeadlessAndSaysSoOnce) {
    TempFolder tmp;
    // Neither --window nor --headless is given, so the game chooses for itself and may fall back.
    // An explicit --window turns a display that cannot be reached into an error instead, as
    // AnUnreachableDisplayIsOneClearError checks.
    auto r = QuorvathProcess::run({"--scene", "Level 1", "--seconds", "1", "--data-dir", tmp.fresh("data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    size_t lines = 0;
    // Searching on from one past each hit counts every occurrence, so a message printed twice
    // fails the test as surely as a missing one.
    for (size_t at = r.err.find("No display found"); at != std::string::npos;
         at = r.err.find("No display found", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << r.describe();
    ASSERT_FALSE(r.lines.empty());
    // Only a run with a window reports draw calls in its last line, so the word's absence shows
    // that the run was headless.
    EXPECT_EQ(r.lines.back().find("drawcalls"), std::string::npos) << "a window ran: " << r.lines.back();
}

TEST(WindowFallback, HeadlessStaysHeadlessEvenWithADisplay) {
    NEED_DISPLAY();
    TempFolder tmp;
    auto r = QuorvathProcess::run(
        {"--headless", "--scene", "Level 1", "--seconds", "1", "--data-dir", tmp.fresh("data").string()}, onDisplay());
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back().find("drawcalls"), std::string::npos) << r.lines.back();
    // Running headless was asked for, so the notice about a missing display has no place here.
    EXPECT_EQ(r.err.find("No display"), std::string::npos) << r.describe();
}

TEST(WindowScenario, AScenarioRunsHeadlessUnlessItAsksForTheWindow) {
    NEED_DISPLAY();
    TempFolder tmp;
    const std::string scenario = std::string(QUORVATH_TESTS_DIR) + "/scenarios/level1-smoke.json";
    struct Case {
        std::vector<std::string> flags;
        bool window;
    };
    // A display is available in both cases, so only the flag decides whether a window opens.
    for (const Case& c : {Case{{}, false}, Case{{"--window"}, true}}) {
        const auto file = tmp.path() / (c.window ? "window.png" : "auto.png");
        std::vector<std::string> args = {"--scenario",   scenario,      "--size",     "320x200",
                                         "--screenshot", file.string(), "--data-dir", tmp.fresh("data").string()};
        args.insert(args.begin(), c.flags.begin(), c.flags.end());
        auto r = QuorvathProcess::run(args, onDisplay());
        ASSERT_EQ(r.exitCode, 0) << r.describe();
        EXPECT_EQ(r.values("scene"), engine::Json::parse(R"(["Level 1"])")) << r.describe();
        std::string error;
        const auto image = frontend::PngImage::read(file, error);
        if (c.window) {
            ASSERT_TRUE(image) << error << "\n" << r.describe();
            EXPECT_EQ(image->width, 320);
            EXPECT_EQ(image->height, 200);
        } else {
            // Asking for a screenshot without a window does not fail the run: the exit code is
            // still 0, no picture is written, and the error output says why.
            EXPECT_FALSE(image) << "a headless run wrote a screenshot";
            EXPECT_NE(r.err.find("--screenshot needs a window"), std::string::npos) << r.describe();
        }
    }
}

TEST(WindowFallback, NoGlContextIsOneClearErrorNotACrash) {
    NEED_DISPLAY();
    TempFolder tmp;
    struct Case {
        const char* variable;
        const char* value;
    };
    // Mesa offering no 3.3 core context; a GL driver that is not there (an X error on the way).
    for (const Case c : {Case{"MESA_GL_VERSION_OVERRIDE", "3.0"}, Case{"LIBGL_DRIVERS_PATH", "/nonexistent"}}) {
        SCOPED_TRACE(c.variable);
        // A new copy for each case, so the first case's driver setting does not reach the second.
        auto env = onDisplay();
        env[c.variable] = c.value;
        auto r = QuorvathProcess::run(
            {"--window", "--scene", "Level 1", "--seconds", "1", "--data-dir", tmp.fresh("data").string()}, env);
        EXPECT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.exitCode, 1) << r.describe();
        size_t errors = 0;
        for (size_t at = r.err.find("[error]"); at != std::string::npos; at = r.err.find("[error]", at + 1)) ++errors;
        EXPECT_EQ(errors, 1u) << r.describe();
        EXPECT_NE(r.err.find("Could not open the window: no OpenGL 3.3 context"), std::string::npos) << r.describe();
        // Xlib's default error handler prints "X Error" and ends the process with status 1, the
        // same code as the intended exit. The text therefore has to be ruled out separately.
        EXPECT_EQ(r.err.find("X Error"), std::string::npos) << r.describe();
    }
}

TEST(WindowOptions, ASizeIsWidthByHeightInPixels) {
    TempFolder tmp;
    // Missing height, missing width, wrong separator, too small, a third number, too wide, and no
    // number at all. "8x8" and "99999x480" have the right form and are refused for their range,
    // with the same message.
    for (const char* bad : {"640", "640x", "x480", "640*480", "8x8", "640x480x2", "99999x480", "wide"}) {
        SCOPED_TRACE(bad);
        auto r = QuorvathProcess::run({"--size", bad, "--seconds", "0.1", "--data-dir", tmp.fresh("data").string()});
        EXPECT_TRUE(r.exited) << r.describe();
        EXPECT_NE(r.exitCode, 0) << r.describe();
        EXPECT_NE(r.err.find("expected WxH"), std::string::npos) << r.describe();
    }
    auto r = QuorvathProcess::run({"--headless", "--window"});
    EXPECT_NE(r.exitCode, 0) << "--headless and --window exclude each other\n" << r.describe();
}

TEST(WindowFallback, AnUnreachableDisplayIsOneClearError) {
    TempFolder tmp;
    auto r = QuorvathProcess::run(
        {"--window", "--scene", "Level 1", "--seconds", "1", "--data-dir", tmp.fresh("data").string()},
        {{"DISPLAY", ":9173"}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_TRUE(r.exited) << r.describe();
    EXPECT_EQ(r.exitCode, 1) << r.describe();
    EXPECT_NE(r.err.find("[error] Could not open the window"), std::string::npos) << r.describe();
}

TEST(WindowInput, AClickOnThePauseButtonRunsItsBinding) {
    NEED_DISPLAY();
    WindowedGame game("Level 1", kWidth, kHeight);
    ASSERT_TRUE(game.open());
    game.frames(90);  // past the start delay: the game canvas is up
    engine::SceneObject* button = game.rt().findByPath("Game Controller/Game Canvas/Pause Button");
    engine::SceneObject* pauseCanvas = game.rt().findByPath("Game Controller/Pause Canvas");
    ASSERT_TRUE(button && pauseCanvas);
    ASSERT_TRUE(button->activeInHierarchy());
    ASSERT_FALSE(pauseCanvas->activeInHierarchy());
    // Boxes come from the layout of the last drawn frame, which is why the frames above must run
    // before this lookup.
    const frontend::ScreenBox* box = game.front().layout().boxOf(*button);
    ASSERT_NE(box, nullptr);

    // A click beside the button does nothing.
    game.click({box->x - 40, box->centre().y});
    // click() only queues events; the next frame polls them. The second frame lets the result
    // settle before it is checked.
    game.frames(2);
    EXPECT_FALSE(pauseCanvas->activeInHierarchy());
    EXPECT_FLOAT_EQ(game.rt().time().timeScale, 1);

    game.click(box->centre());
    game.frames(2);
    EXPECT_TRUE(pauseCanvas->activeInHierarchy());
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_FLOAT_EQ(game.rt().time().timeScale, 0);
    // Two clicks were sent, but the one beside the button hit nothing and is not counted.
    EXPECT_EQ(game.front().pointer().clicks(), 1);
}

TEST(WindowInput, AfterASceneChangeWithoutADrawAClickGoesToTheNewScenesButton) {
    NEED_DISPLAY();
    WindowedGame game("Level 1", kWidth, kHeight);
    ASSERT_TRUE(game.open());
    game.frames(90);
    engine::SceneObject* old = game.rt().findByPath("Game Controller/Game Canvas/Pause Button");
    ASSERT_NE(old, nullptr);
    const frontend::ScreenBox* box = game.front().layout().boxOf(*old);
    ASSERT_NE(box, nullptr);
    // The position is copied out now, because the box belongs to the layout of a scene that is
    // about to go away.
    const engine::Vec2 at = box->centre();

    // The race loads again; its objects, those the drawn layout names among them, are gone.
    game.rt().sceneManager().loadScene("Level 1");
    // Enough frames to load the race and pass its start delay, but none is drawn, so the layout
    // still describes the old scene when the click arrives.
    game.undrawnFrames(90);
    engine::SceneObject* pauseCanvas = game.rt().findByPath("Game Controller/Pause Canvas");
    engine::SceneObject* button = game.rt().findByPath("Game Controller/Game Canvas/Pause Button");
    ASSERT_TRUE(pauseCanvas && button);
    ASSERT_NE(button, old);
    ASSERT_TRUE(button->activeInHierarchy());
    ASSERT_FALSE(pauseCanvas->activeInHierarchy());

    // The reloaded scene puts its pause button in the same place, so the old position must hit the
    // new button.
    game.click(at);
    game.frames(2);
    EXPECT_TRUE(pauseCanvas->activeInHierarchy()) << "the click went to the UI of the scene before";
    EXPECT_EQ(game.front().pointer().clicks(), 1);
}

TEST(WindowScenario, ARoundTripThroughTheMenuARunAndItsEndRunsCleanInTheWindow) {
    NEED_DISPLAY();
    TempFolder tmp;
    const std::string scenario = std::string(QUORVATH_TESTS_DIR) + "/scenarios/menu-free-run-and-back-to-menu.json";
    // The same round trip in landscape and in portrait.
    for (const char* size : {"640x360", "360x640"}) {
        SCOPED_TRACE(size);
        auto r = QuorvathProcess::run(
            {"--window", "--scenario", scenario, "--size", size, "--data-dir", tmp.fresh("data").string()},
            onDisplay());
        EXPECT_TRUE(r.exited) << r.describe();
        ASSERT_EQ(r.exitCode, 0) << r.describe();
        EXPECT_EQ(r.values("back in the menu"), engine::Json::parse(R"(["Main Menu", true])")) << r.describe();
    }
}

TEST(WindowInput, ArrowKeysAndLettersMoveTheHorizontalAxisAndTurnTheCar) {
    NEED_DISPLAY();
    struct Case {
        SDL_Keycode key;
        float axis;
    };
    for (const Case c : {Case{SDLK_RIGHT, 1}, Case{SDLK_d, 1}, Case{SDLK_LEFT, -1}, Case{SDLK_a, -1}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // A new game for each key, so every turn is measured from a car that no earlier key has
        // steered.
        WindowedGame game("Level 1", kWidth, kHeight);
        ASSERT_TRUE(game.open());
        game.frames(90);
        engine::SceneObject* car = game.rt().findWithTag(Quorvath::tags::kPlayer);
        ASSERT_NE(car, nullptr);
        const float yaw = car->transform().eulerAngles().y;
        game.key(c.key, true);
        // A single key-down event has to hold the axis for these 30 frames, half a second of game
        // time.
        game.frames(30);
        auto* input = game.rt().service<engine::Input>();
        EXPECT_FLOAT_EQ(input->axisRaw("Horizontal"), c.axis);
        float turned = car->transform().eulerAngles().y - yaw;
        // Brings the difference into -180 to 180 when the yaw passes the 0/360 seam: from 350 to
        // 10 degrees gives -340, which becomes 20.
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        // Multiplying by the expected axis lets one check serve both directions: a left turn of
        // -20 degrees times -1 is 20.
        EXPECT_GT(turned * c.axis, 3.0f) << "turned " << turned << " degrees";
        game.key(c.key, false);
        game.frames(2);
        EXPECT_FLOAT_EQ(input->axisRaw("Horizontal"), 0);
    }
}

TEST(WindowInput, EnterAndEscapeAreSubmitAndCancel) {
    NEED_DISPLAY();
    WindowedGame game("Level 1", kWidth, kHeight);
    ASSERT_TRUE(game.open());
    auto* input = game.rt().service<engine::Input>();
    game.key(SDLK_RETURN, true);
    game.key(SDLK_ESCAPE, true);
    // Both keys are queued before this one frame, so a single poll has to take in more than one
    // event.
    game.frames(1);
    EXPECT_TRUE(input->button("Submit"));
    EXPECT_TRUE(input->button("Cancel"));
    EXPECT_TRUE(input->key("Escape"));
    game.key(SDLK_RETURN, false);
    game.key(SDLK_ESCAPE, false);
    game.frames(1);
    EXPECT_FALSE(input->button("Submit"));
    EXPECT_FALSE(input->button("Cancel"));
}
