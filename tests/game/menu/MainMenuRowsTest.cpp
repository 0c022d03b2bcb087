// The "Main Menu" from assets/ on a portrait phone window and a landscape one: the garage's
// car and driver tiles stand side by side in one row inside the screen, and the calendar's
// days form a grid, with no two rectangles overlapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/common/Gen.hpp"
#include "platform/clock/SimulatedWallClock.hpp"
#include "support/TestWorld.hpp"

using engine::SceneObject;
using engine::Vec2;
using testing_support::TestWorld;

namespace {

// A rectangle in screen units. The corner is the one with the smallest x and y, and y grows
// upwards, so a lower row has the smaller y.
struct Box {
    float x, y, width, height;
};

// Where a UI element lands on the screen, the way the window lays its rectangles out.
Box screenBox(const SceneObject& o) {
    auto* r = o.getComponent<engine::RectTransform>();
    // The recursion ends here. A root canvas starts at the origin with its own size, and an object
    // without a RectTransform counts as an empty box at the origin.
    if (!r || r->isRootCanvas() || !o.parent()) {
        const Vec2 s = r ? r->rect().size() : Vec2{0, 0};
        return {0, 0, s.x, s.y};
    }
    const Box p = screenBox(*o.parent());
    const Vec2 psize{p.width, p.height};
    // The anchors are fractions of the parent's box. In a parent 540 wide at x 0, anchors of 0.5
    // put lo and hi both at 270, the size is then sizeDelta alone, and a width of 100 with pivot
    // 0.5 gives x = 270 - 50 = 220.
    const Vec2 lo = Vec2{p.x, p.y} + r->anchorMin * psize;
    const Vec2 hi = Vec2{p.x, p.y} + r->anchorMax * psize;
    const auto scale = r->transform().localScale();
    // The element's own scale counts, so a tile or a day that is being animated is measured at the
    // size it has in this frame.
    const Vec2 size = (psize * (r->anchorMax - r->anchorMin) + r->sizeDelta) * Vec2{scale.x, scale.y};
    const Vec2 at = lo + (hi - lo) * r->pivot + r->anchoredPosition - size * r->pivot;
    return {at.x, at.y, size.x, size.y};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one spanning 0 to
// 100 and one starting at 100 are apart.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every child of `parent` lies inside `frame` and no two of them overlap.
void expectApartInside(const SceneObject& parent, const Box& frame, size_t count) {
    std::vector<Box> boxes;
    for (auto& c : parent.children()) boxes.push_back(screenBox(*c));
    // Checked first because an empty list would pass the loops below without testing anything.
    ASSERT_EQ(boxes.size(), count) << parent.path();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        EXPECT_GE(b.width, 50) << parent.path() << " child " << i << " is still big enough to tap";
        // The margin of 0.01 absorbs float rounding for tiles that touch the frame's edge.
        EXPECT_GE(b.x, frame.x - 0.01f) << parent.path() << " child " << i;
        EXPECT_LE(b.x + b.width, frame.x + frame.width + 0.01f) << parent.path() << " child " << i;
        EXPECT_GE(b.y, frame.y - 0.01f) << parent.path() << " child " << i;
        EXPECT_LE(b.y + b.height, frame.y + frame.height + 0.01f) << parent.path() << " child " << i;
        // Starting at i + 1 compares each pair once and never a box with itself.
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(b, boxes[j])) << parent.path() << " children " << i << " and " << j;
    }
}

// The parameter is the window's width and height.
struct MainMenuRows : ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

TEST_P(MainMenuRows, GarageTilesStandInOneRowAndCalendarDaysInAGrid) {
    TestWorld w;
    const auto [width, height] = GetParam();
    // Set before the load, so the scene is laid out for this window from its first frame.
    w.rt().service<engine::Screen>()->setSize(width, height);
    // Pins the simulated clock before the load, so whatever depends on the date is the same in
    // each run. The cast to a reference throws if the world holds another kind of clock.
    dynamic_cast<platform::SimulatedWallClock&>(*w.rt().service<platform::WallClock>()).set(1'800'000'000);
    w.rt().store().setInt("FirstOpen", 1);
    w.rt().store().setInt("Tips", 1);
    ASSERT_TRUE(w.loadAssetsScene("Main Menu"));
    w.step();

    const std::string canvas = "Garage Canvas/";
    w.get(canvas + "Car Button").getComponent<engine::Button>()->click();
    w.step();
    const Box screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    auto& cars = w.get(canvas + "Cars Panel/Scroll/Viewport/Content");
    // Measured against both the viewport and the screen, since a viewport reaching past the window
    // would let hidden tiles pass the first check.
    expectApartInside(cars, screenBox(w.get(canvas + "Cars Panel/Scroll/Viewport")), 6);
    expectApartInside(cars, screen, 6);
    EXPECT_FLOAT_EQ(screenBox(*cars.child(0)).y, screenBox(*cars.child(5)).y) << "one row";
    // Closed through its own button before the driver list opens, so the two panels are measured
    // one at a time.
    w.get(canvas + "Cars Panel/Close Button").getComponent<engine::Button>()->click();

    w.get(canvas + "Player Button").getComponent<engine::Button>()->click();
    w.step();
    auto& drivers = w.get(canvas + "Players Panel/Scroll/Viewport/Content");
    expectApartInside(drivers, screenBox(w.get(canvas + "Players Panel/Scroll/Viewport")), 7);
    EXPECT_FLOAT_EQ(screenBox(*drivers.child(0)).y, screenBox(*drivers.child(6)).y) << "one row";
    w.get(canvas + "Players Panel/Close Button").getComponent<engine::Button>()->click();

    w.get("Daily Reward/Calendar Button").getComponent<engine::Button>()->click();
    // The pulse changes the day's scale, which screenBox reads, so the overlap check is made with
    // the animation under way.
    w.run(1);  // the current day's pulse included
    auto& days = w.get("Calendar Popup Canvas(Clone)/Calendar Popup/Days");
    // The checks below read the fifth day, child(4).
    ASSERT_GE(days.childCount(), 5) << "enough days to wrap";
    expectApartInside(days, screenBox(days), static_cast<size_t>(days.childCount()));
    // Days 0 to 3 share a row, and day 4 sits below day 0 in the same column.
    EXPECT_FLOAT_EQ(screenBox(*days.child(0)).y, screenBox(*days.child(3)).y) << "four to a row";
    EXPECT_LT(screenBox(*days.child(4)).y, screenBox(*days.child(0)).y) << "the fifth day starts the next row";
    EXPECT_FLOAT_EQ(screenBox(*days.child(4)).x, screenBox(*days.child(0)).x);
}

INSTANTIATE_TEST_SUITE_P(Windows, MainMenuRows, ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}),
                         [](const auto& row) {
                             // Gives names such as 540x960. GoogleTest accepts letters, digits and
                             // underscores here, so a dash or a space would be refused.
                             return std::to_string(row.param.first) + "x" + std::to_string(row.param.second);
                         });
