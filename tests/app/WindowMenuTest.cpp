// The main menu in a window under a virtual display: every panel and popup inside the window in
// both orientations with nothing over its title and its labels inside their boxes; an open panel
// takes the taps behind it; the carousel's back control and the garage's new pictures work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "VirtualDisplay.hpp"
#include "WindowedGame.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/PngImage.hpp"
#include "frontend/TextRaster.hpp"
#include "game/missions/MissionsUIManager.hpp"

using app_tests::VirtualDisplay;
using app_tests::WindowedGame;
using frontend::ScreenBox;

namespace {

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and must
// leave the test itself. It comes first in each test, before a window is opened.
#define NEED_DISPLAY() \
    if (!VirtualDisplay::shared().running()) GTEST_SKIP() << VirtualDisplay::shared().problem()

// A second launch: no settings panel or tips opening by themselves.
std::function<void(engine::KeyValueStore&)> secondLaunch(int locale = 0) {
    // locale is captured by value, since the returned function runs after this call has ended.
    return [locale](engine::KeyValueStore& s) {
        s.setInt("FirstOpen", 1);
        s.setInt("Tips", 1);
        s.setInt("LocaleKey", locale);
    };
}

// Throws instead of returning null, so callers can chain on the result and a wrong path fails the
// test with the path in the message. Objects that are switched off are found too; the tests rely
// on that to ask whether a shut panel is active.
engine::SceneObject& get(WindowedGame& game, const std::string& path) {
    engine::SceneObject* o = game.rt().findByPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

// Clicks the component directly, without the pointer, so it works even with something lying over
// the button. Tests about what a tap reaches must use clickOn instead. The object has to carry a
// Button.
void press(WindowedGame& game, const std::string& path) { get(game, path).getComponent<engine::Button>()->click(); }

// Objects with none of these three are plain containers, whose boxes may reach outside the window
// without anything being seen there.
bool shows(const engine::SceneObject& o) {
    return o.getComponent<engine::Image>() || o.getComponent<engine::Text>() || o.getComponent<engine::Button>();
}

bool inside(const ScreenBox& b, float width, float height) {
    // Half a pixel of slack for rounding in the layout: a left edge at -0.5 passes and one at -1
    // fails.
    constexpr float kSlack = 0.5f;
    return b.x >= -kSlack && b.y >= -kSlack && b.x + b.width <= width + kSlack && b.y + b.height <= height + kSlack;
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x
    // = 10 and another starting there are side by side.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool within(const engine::SceneObject& o, const engine::SceneObject& root) {
    // Walks up from the object itself, so the root counts as within itself.
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// One panel or popup: where it is, how it opens and closes, and its titles.
struct MenuScreen {
    const char* name;
    // The path of the subtree that expectFits examines once the screen is open.
    std::string root;
    // Starts from the plain garage view, with nothing else open.
    std::function<void(WindowedGame&)> open;
    // Must lead back to the plain garage view, because the next screen is opened in the same
    // running game.
    std::function<void(WindowedGame&)> close;
    // Labels that nothing drawn later may cover. When empty, only the window and label checks
    // apply.
    std::vector<std::string> titles;
};

std::vector<MenuScreen> menuScreens() {
    // Builds a step that presses one button. The path is copied into it, since the list outlives
    // this call.
    const auto pressing = [](std::string path) { return [path](WindowedGame& g) { press(g, path); }; };
    return {
        {"car list",
         "Garage Canvas/Cars Panel",
         pressing("Garage Canvas/Car Button"),
         pressing("Garage Canvas/Cars Panel/Close Button"),
         {}},
        {"not enough coins",
         "Garage Canvas/Not Enough Message",
         [](WindowedGame& g) {
             // The message takes three steps to reach: open the list, pick a car that is not
             // owned, then try to buy it.
             press(g, "Garage Canvas/Car Button");
             g.frames(2);
             // The third tile: a car not owned yet, with no coins to buy it.
             get(g, "Garage Canvas/Cars Panel/Scroll/Viewport/Content")
                 .child(2)
                 ->getComponent<engine::Button>()
                 ->click();
             press(g, "Garage Canvas/Cars Panel/Price Group/Buy Button");
         },
         [](WindowedGame& g) {
             // The car list is still open under the message, so both have to be closed.
             press(g, "Garage Canvas/Not Enough Message/OK Button");
             press(g, "Garage Canvas/Cars Panel/Close Button");
         },
         {"Garage Canvas/Not Enough Message/Text"}},
        {"driver list",
         "Garage Canvas/Players Panel",
         pressing("Garage Canvas/Player Button"),
         pressing("Garage Canvas/Players Panel/Close Button"),
         {"Garage Canvas/Players Panel/Title"}},
        {"settings",
         "Settings/Safe Area/Panel",
         pressing("Settings/Safe Area/Settings Button"),
         pressing("Settings/Safe Area/Panel/Close Button"),
         {"Settings/Safe Area/Panel/Title"}},
        {"coin store",
         "Coin Store/Store Panel",
         pressing("Coin Store/Store Button"),
         pressing("Coin Store/Store Panel/Close Button"),
         {}},
        {"free mode",
         "Free Mode Menu/Free Mode Canvas/Panel",
         pressing("Free Mode Menu/Free Mode Canvas/Free Mode Button"),
         pressing("Free Mode Menu/Free Mode Canvas/Panel/Close Button"),
         {"Free Mode Menu/Free Mode Canvas/Panel/Best Distance"}},
        {"daily reward",
         "Calendar Popup Canvas(Clone)/Calendar Popup",
         pressing("Daily Reward/Calendar Button"),
         pressing("Calendar Popup Canvas(Clone)/Calendar Popup/Close Button"),
         {"Calendar Popup Canvas(Clone)/Calendar Popup/Subtitle",
          "Calendar Popup Canvas(Clone)/Calendar Popup/Remaining Time"}},
        {"level popup",
         "Level Popup/Popup Canvas/Panel",
         [](WindowedGame& g) {
             // The carousel appears some time after the press, so 90 frames pass before the popup
             // is asked for through the missions manager.
             press(g, "Garage Canvas/Missions Button");
             g.frames(90);
             Quorvath::MissionsUIManager::instance->ShowMenu();
         },
         [](WindowedGame& g) {
             press(g, "Level Popup/Popup Canvas/Panel/Close Button");
             // Gives the popup time to close before the carousel under it is left for the garage.
             g.frames(60);
             press(g, "Missions Selection/Back Canvas/Back Button");
         },
         {"Level Popup/Popup Canvas/Panel/Background/Title"}},
    };
}

// Every element of `root` inside the window, nothing of it over a title, every label inside its box.
void expectFits(WindowedGame& game, const engine::SceneObject& root, const std::vector<std::string>& titles,
                frontend::TextRaster& raster, float width, float height) {
    // Keeps the layout's drawing order, which the title check below depends on. The pointers lead
    // into the layout's own list, so no frame may run while they are in use.
    std::vector<const frontend::UiElement*> parts;
    for (const auto& e : game.front().layout().elements())
        if (within(*e.object, root) && shows(*e.object)) parts.push_back(&e);
    // Without this an empty panel would pass, since the loops below would have nothing to check.
    ASSERT_FALSE(parts.empty()) << root.path() << " is not on screen";
    for (const auto* e : parts) {
        EXPECT_TRUE(inside(e->box, width, height)) << e->object->path() << " at " << e->box.x << "," << e->box.y << " "
                                                   << e->box.width << "x" << e->box.height;
        const auto* label = e->object->getComponent<engine::Text>();
        // A label with no text, or with a box under one pixel, has nothing to measure.
        if (!label || label->visibleText().empty() || e->box.width < 1 || e->box.height < 1) continue;
        // The text is really drawn, at the label's own font size and with the box's width passed
        // in, and the bitmap is then compared with the box. A box 100 pixels wide accepts a bitmap
        // of up to 102.
        const auto bitmap = raster.render(label->visibleText(), label->fontSize, static_cast<int>(e->box.width));
        EXPECT_LE(bitmap.width, e->box.width + 2)
            << e->object->path() << " \"" << label->visibleText() << "\" runs out sideways";
        EXPECT_LE(bitmap.height, e->box.height + 6)
            << e->object->path() << " \"" << label->visibleText() << "\" runs out of its box";
    }
    for (const std::string& path : titles) {
        const engine::SceneObject& title = get(game, path);
        const ScreenBox* box = game.front().layout().boxOf(title);
        // A null box means that the title is not laid out at all, so it cannot be read on the
        // screen.
        ASSERT_NE(box, nullptr) << path;
        // Only what is drawn after the title can cover it; a backdrop drawn before it cannot.
        const auto at = std::find_if(parts.begin(), parts.end(), [&](const auto* e) { return e->object == &title; });
        // The title must also be one of the parts collected above, that is, lie under the root and
        // draw something. The iterator is used right after, hence the ASSERT.
        ASSERT_NE(at, parts.end()) << path;
        // Starts one past the title and skips the title's own children, which belong to it and may
        // lie over it.
        for (auto it = at + 1; it != parts.end(); ++it)
            if (const auto* e = *it; !within(*e->object, title)) {
                EXPECT_FALSE(overlap(*box, e->box)) << e->object->path() << " covers " << path;
            }
    }
}

struct Size {
    int width, height;
    int locale;  // 0 English, 5 Russian: the longest labels
};

}  // namespace

class WindowMenuPanelLayout : public ::testing::TestWithParam<Size> {};

TEST_P(WindowMenuPanelLayout, EveryPanelAndPopupFitsTheWindowWithNothingOverItsTitle) {
    NEED_DISPLAY();
    const Size size = GetParam();
    // Each parameter row gets a window and a store of its own, so no state carries over between
    // sizes or languages.
    WindowedGame game("Main Menu", size.width, size.height, secondLaunch(size.locale));
    ASSERT_TRUE(game.open());
    // Fonts opened after the window's own and closed before it: text libraries keep one state.
    frontend::TextRaster raster;
    ASSERT_TRUE(raster.ready());
    game.frames(30);
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // All the screens go through one game in turn. A screen that fails to close would still lie
    // over the next one.
    for (const MenuScreen& s : menuScreens()) {
        SCOPED_TRACE(s.name);
        s.open(game);
        game.frames(150);  // past every pop-in tween
        // The root is looked up only now, since the calendar popup is a clone that need not exist
        // before it is opened.
        expectFits(game, get(game, s.root), s.titles, raster, w, h);
        s.close(game);
        game.frames(30);
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, WindowMenuPanelLayout,
                         ::testing::Values(Size{1280, 720, 0}, Size{540, 960, 0}, Size{1280, 720, 5},
                                           Size{540, 960, 5}),
                         [](const auto& row) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, for example "540x960Russian". Any locale other than 5 is
                             // named English, so a third language needs a name here first.
                             return std::to_string(row.param.width) + "x" + std::to_string(row.param.height) +
                                    (row.param.locale == 5 ? "Russian" : "English");
                         });

TEST(WindowBootLayout, TheLogoAndItsTextStayInsideTheWindowInBothOrientations) {
    NEED_DISPLAY();
    for (const Size size : {Size{1280, 720, 0}, Size{540, 960, 0}}) {
        SCOPED_TRACE(size.width);
        // The boot scene runs without secondLaunch, so no settings are written to its store first.
        WindowedGame game("Boot", size.width, size.height);
        ASSERT_TRUE(game.open());
        frontend::TextRaster raster;
        game.frames(80);  // the logo has bounced to its full size
        expectFits(game, get(game, "Boot Canvas"), {"Boot Canvas/Safe Area/Studio Text"}, raster,
                   static_cast<float>(size.width), static_cast<float>(size.height));
    }
}

// With a panel or popup open, a click on any control behind it does nothing; its own controls work.
TEST(WindowMenuPanels, AnOpenPanelTakesEveryTapOutsideItsOwnControls) {
    NEED_DISPLAY();
    WindowedGame game("Main Menu", 1280, 720, secondLaunch());
    ASSERT_TRUE(game.open());
    game.frames(30);
    // Controls of the menu that lie outside the panels opened below. Where one of them is the
    // opener of the panel under test, the loop skips it.
    const std::vector<std::string> behind = {
        "Settings/Safe Area/Settings Button", "Coin Store/Store Button",
        "Daily Reward/Calendar Button",       "Free Mode Menu/Free Mode Canvas/Free Mode Button",
        "Garage Canvas/Missions Button",      "Garage Canvas/Player Button"};
    // What each of those would open, all of which must stay shut.
    const auto nothingElseOpened = [&](const std::string& open) {
        // These panels exist from the start and are only switched on and off, so being inactive is
        // the sign of being shut.
        for (const char* panel :
             {"Settings/Safe Area/Panel", "Coin Store/Store Panel", "Free Mode Menu/Free Mode Canvas/Panel",
              "Garage Canvas/Players Panel", "Garage Canvas/Cars Panel", "Missions Selection"})
            if (panel != open) {
                EXPECT_FALSE(get(game, panel).activeInHierarchy()) << panel << " opened behind " << open;
            }
        // The calendar is a clone made on opening, so here the check is that the object does not
        // exist. That holds only as long as nothing in this test has opened the calendar before.
        EXPECT_EQ(game.rt().findByPath("Calendar Popup Canvas(Clone)"), nullptr)
            << "the calendar opened behind " << open;
    };
    struct Panel {
        std::string open, opener;
    };
    const Panel panels[] = {
        {"Garage Canvas/Cars Panel", "Garage Canvas/Car Button"},
        {"Coin Store/Store Panel", "Coin Store/Store Button"},
        {"Free Mode Menu/Free Mode Canvas/Panel", "Free Mode Menu/Free Mode Canvas/Free Mode Button"},
        {"Settings/Safe Area/Panel", "Settings/Safe Area/Settings Button"}};
    for (const auto& [open, opener] : panels) {
        SCOPED_TRACE(open);
        // clickOn goes through the window, as a player's click does, so whatever lies on top can
        // take it. press would reach the button regardless and prove nothing here.
        ASSERT_TRUE(game.clickOn(get(game, opener)));
        game.frames(2);  // still popping in: the taps behind are already taken
        ASSERT_TRUE(get(game, open).activeInHierarchy()) << "a click on " << opener << " opens it";
        // A frame runs after each click so that they are handled one at a time. The car list gets
        // all six, the other panels five, because their opener is left out.
        for (const std::string& path : behind) {
            if (path == opener) continue;
            ASSERT_TRUE(game.clickOn(get(game, path))) << path;
            game.frames(1);
        }
        game.frames(80);  // long enough for the missions button's delayed carousel
        EXPECT_TRUE(get(game, open).activeInHierarchy());
        // Checked only after the long wait, so that something opening with a delay is caught too.
        nothingElseOpened(open);
        // The four panels share this layout, with the close button as a direct child of the panel.
        const std::string close = open + "/Close Button";
        ASSERT_TRUE(game.clickOn(get(game, close)));
        game.frames(90);  // past the pop-out
        EXPECT_FALSE(get(game, open).activeInHierarchy()) << "its own close button works";
    }
    // The level popup over the carousel, from the first frame of its pop-in.
    ASSERT_TRUE(game.clickOn(get(game, "Garage Canvas/Missions Button")));
    game.frames(100);
    Quorvath::MissionsUIManager::instance->ShowMenu();
    // A single frame, so the clicks that follow arrive while the popup is still growing.
    game.frames(1);
    for (const char* path : {"Settings/Safe Area/Settings Button", "Coin Store/Store Button",
                             "Missions Selection/Back Canvas/Back Button"}) {
        ASSERT_TRUE(game.clickOn(get(game, path))) << path;
        game.frames(1);
    }
    game.frames(60);
    // Had the click reached the back control, the carousel would have closed by now.
    EXPECT_TRUE(get(game, "Missions Selection").activeInHierarchy()) << "the back control behind the popup stayed shut";
    EXPECT_FALSE(get(game, "Settings/Safe Area/Panel").activeInHierarchy());
    EXPECT_FALSE(get(game, "Coin Store/Store Panel").activeInHierarchy());
    ASSERT_TRUE(game.clickOn(get(game, "Level Popup/Popup Canvas/Panel/Close Button")));
    game.frames(90);
    EXPECT_FALSE(get(game, "Level Popup/Popup Canvas/Panel").activeInHierarchy())
        << "the popup's own close button works";
    // The same click that did nothing a moment ago must work now, which shows that it was the
    // popup that held it back.
    ASSERT_TRUE(game.clickOn(get(game, "Missions Selection/Back Canvas/Back Button")));
    game.frames(3);
    EXPECT_FALSE(get(game, "Missions Selection").activeInHierarchy())
        << "once the popup is closed the back control works";

    // A tile inside the open list works while the rest of the menu is shut off.
    ASSERT_TRUE(game.clickOn(get(game, "Garage Canvas/Car Button")));
    game.frames(3);
    engine::SceneObject& tiles = get(game, "Garage Canvas/Cars Panel/Scroll/Viewport/Content");
    // child(2) below is the third tile, so at least three must exist.
    ASSERT_GE(tiles.childCount(), 3);
    ASSERT_TRUE(game.clickOn(*tiles.child(2)));
    game.frames(3);
    // Tapping the tile is enough to show the car on the pedestal; nothing is bought here.
    EXPECT_EQ(get(game, "Car Pedestal").child(0)->name(), "SportCoupe_0(Clone)");
    // The model shown before has to be gone, not left standing inside the new one.
    EXPECT_EQ(get(game, "Car Pedestal").childCount(), 1);
}

// The carousel's back control, clicked in the window, brings the garage back.
TEST(WindowMenuPanels, TheCarouselBackControlLeadsToTheGarage) {
    NEED_DISPLAY();
    WindowedGame game("Main Menu", 1280, 720, secondLaunch());
    ASSERT_TRUE(game.open());
    game.frames(30);
    ASSERT_TRUE(game.clickOn(get(game, "Garage Canvas/Missions Button")));
    // The carousel comes up with a delay after the click, and 100 frames cover it.
    game.frames(100);
    ASSERT_TRUE(get(game, "Missions Selection").activeInHierarchy());
    for (const char* hidden :
         {"Garage Canvas/Car Button", "Social Buttons", "Free Mode Menu/Free Mode Canvas/Free Mode Button"})
        EXPECT_EQ(game.front().layout().boxOf(get(game, hidden)), nullptr) << hidden << " sits over the billboards";
    ASSERT_TRUE(game.clickOn(get(game, "Missions Selection/Back Canvas/Back Button")));
    game.frames(3);
    EXPECT_FALSE(get(game, "Missions Selection").activeInHierarchy());
    // Both pedestals and the garage's own buttons have to come back together.
    EXPECT_TRUE(get(game, "Car Pedestal").activeInHierarchy());
    EXPECT_TRUE(get(game, "Player Pedestal").activeInHierarchy());
    EXPECT_TRUE(get(game, "Garage Canvas/Car Button").activeInHierarchy());
    // Being active is not enough: a real click must still get through, which it would not if the
    // carousel had left something lying over the garage.
    ASSERT_TRUE(game.clickOn(get(game, "Garage Canvas/Car Button")));
    game.frames(3);
    EXPECT_TRUE(get(game, "Garage Canvas/Cars Panel").activeInHierarchy()) << "the garage works again";
}

// Colours seen in `box` of the picture (engine pixels, origin bottom-left), in steps of 32.
int coloursIn(const frontend::PngImage& im, const ScreenBox& box) {
    std::vector<int> seen;
    // Two pixels are left out on each side, so blended edges and the background behind them do not
    // count as colours. A box of four pixels or less across yields none.
    for (int y = static_cast<int>(box.y) + 2; y < static_cast<int>(box.y + box.height) - 2; ++y)
        for (int x = static_cast<int>(box.x) + 2; x < static_cast<int>(box.x + box.width) - 2; ++x) {
            // Picture rows count from the top and box coordinates from the bottom, so y = 0 reads
            // the last row.
            const std::uint8_t* p = im.at(x, im.height - 1 - y);
            // Each channel falls to 0..7 and the three are packed into one number: (255, 128, 0)
            // gives 7 * 64 + 4 * 8 + 0 = 480. Close shades share a key, so slight shading does not
            // pass for a picture.
            const int key = (p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32;
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
        }
    return static_cast<int>(seen.size());
}

// The buttons that were bare squares show pictures: several colours inside each, where a bare
// square shows one (and its hover shade).
TEST(WindowMenuPanels, TheRewardSocialBackAndCloseButtonsShowPictures) {
    NEED_DISPLAY();
    const auto look = [](const std::function<void(WindowedGame&)>& open, const std::vector<std::string>& paths) {
        // A fresh game for each call, so a panel opened for one group of buttons cannot cover the
        // next. An ASSERT in here ends only this call, and the remaining groups are still looked
        // at.
        WindowedGame game("Main Menu", 1280, 720, secondLaunch());
        ASSERT_TRUE(game.open());
        game.frames(5);
        open(game);
        game.frames(100);
        // Draws the current state before capture reads the picture back, so the pixels match the
        // boxes asked for below.
        game.front().draw();
        const frontend::PngImage im = game.front().capture();
        for (const std::string& path : paths) {
            const auto* image = get(game, path).getComponent<engine::Image>();
            // Tells a missing sprite apart from one that is set but draws as a flat square, which
            // the colour count finds.
            ASSERT_TRUE(image && image->sprite) << path << " has no picture";
            const ScreenBox* box = game.front().layout().boxOf(get(game, path));
            ASSERT_NE(box, nullptr) << path;
            // A bare square gives one key, or two with its hover shade, so four leaves a margin
            // above that.
            EXPECT_GE(coloursIn(im, *box), 4) << path << " shows a bare square";
        }
    };
    // These buttons are on the menu itself, so nothing has to be opened first.
    look([](WindowedGame&) {}, {"Daily Reward/Calendar Button", "Social Buttons/Video Button",
                                "Social Buttons/Community Button", "Social Buttons/More Games Button"});
    look([](WindowedGame& g) { press(g, "Settings/Safe Area/Settings Button"); },
         {"Settings/Safe Area/Panel/Close Button"});
    look([](WindowedGame& g) { press(g, "Garage Canvas/Missions Button"); },
         {"Missions Selection/Back Canvas/Back Button"});
}

namespace {

// Every corner of every drawn part of `model`, on the screen of the main camera: inside the window.
void expectWhollyInView(const engine::SceneObject& model, float width, float height, float bottom = 0) {
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int corners = 0;
    for (const engine::MeshRenderer* r : model.getComponentsInChildren<engine::MeshRenderer>()) {
        const bool tall = r->mesh == engine::PrimitiveShape::Capsule || r->mesh == engine::PrimitiveShape::Cylinder;
        // Capsules and cylinders reach from -1 to 1 along their own y axis, the other shapes from
        // -0.5 to 0.5. Using 0.5 for all would miss the ends of the tall ones.
        const float hy = tall ? 1.0f : 0.5f;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-hy, hy})
                for (float z : {-0.5f, 0.5f}) {
                    // The corner goes from the part's own space to the world, with its scale and
                    // rotation applied, and then to pixels counted from the bottom left.
                    const engine::Vec3 p = camera->worldToScreenPoint(r->transform().transformPoint({x, y, z}));
                    // z is the distance in front of the camera. A corner behind it can still yield
                    // x and y inside the window, so those alone would not be enough.
                    EXPECT_GT(p.z, 0) << r->object().path();
                    EXPECT_TRUE(p.x >= 0 && p.x <= width && p.y >= bottom && p.y <= height)
                        << r->object().path() << " corner at " << p.x << "," << p.y << " is off the screen";
                    ++corners;
                }
    }
    // A model with no mesh parts would otherwise pass without a single check; each part adds eight
    // corners.
    EXPECT_GT(corners, 0) << model.path() << " draws nothing";
}

// The top of a list's tray of tiles: a model shown with the list stands above it.
float trayTop(WindowedGame& game, const std::string& panel) {
    const ScreenBox* tray = game.front().layout().boxOf(get(game, panel + "/Scroll/Tray"));
    // An ASSERT cannot be used in a function that returns a value, so a missing tray is reported
    // here and 0 lets the test carry on with the window's own edge.
    EXPECT_NE(tray, nullptr) << panel;
    // y grows upwards, so a tray at y = 40 that is 200 high has its top at 240.
    return tray ? tray->y + tray->height : 0;
}

}  // namespace

// The showroom's car and driver stand whole on the screen in both orientations: in the garage's
// own view, and each in its list's view above the list's tiles.
TEST(WindowMenuLayout, TheShowroomCarAndDriverStandWholeOnTheScreen) {
    NEED_DISPLAY();
    for (const Size size : {Size{1280, 720, 0}, Size{540, 960, 0}}) {
        SCOPED_TRACE(size.width);
        WindowedGame game("Main Menu", size.width, size.height, secondLaunch());
        ASSERT_TRUE(game.open());
        const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        game.frames(10);
        // No tile is tapped in this test, so the same car stays on the pedestal and this reference
        // also serves for the list view below.
        engine::SceneObject& car = *get(game, "Car Pedestal").child(0);
        engine::SceneObject& driver = *get(game, "Player Pedestal").child(0);
        expectWhollyInView(car, w, h);
        expectWhollyInView(driver, w, h);
        press(game, "Garage Canvas/Car Button");
        // Gives the camera time to reach the list's view, since the corners are projected through
        // wherever it stands at that moment.
        game.frames(300);
        expectWhollyInView(car, w, h, trayTop(game, "Garage Canvas/Cars Panel"));
        // The car list is closed before the driver list opens, so that the second view is measured
        // on its own.
        press(game, "Garage Canvas/Cars Panel/Close Button");
        press(game, "Garage Canvas/Player Button");
        game.frames(300);
        // The driver is looked up again, so the check covers whichever model stands on the
        // pedestal once its list is open.
        expectWhollyInView(*get(game, "Player Pedestal").child(0), w, h, trayTop(game, "Garage Canvas/Players Panel"));
    }
}
