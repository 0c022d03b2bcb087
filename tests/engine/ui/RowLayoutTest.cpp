// Rows and grids of UI children: sibling order, spacing and padding, inactive children left
// out, children added, removed or switched on later, grid wrapping and shrinking to fit.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RowLayout.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A canvas holding "Strip" (a 500x100 rectangle) with children A, B, C of 50x40 each.
std::string stripScene(const std::string& layoutFields, const std::string& bActive = "true") {
    auto item = [](const std::string& name, const std::string& active) {
        return R"({"name": ")" + name + R"(", "active": )" + active +
               R"(, "components": [{"type": "RectTransform", "sizeDelta": [50, 40]}]})";
    };
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
        "children": [{"name": "Strip", "components": [{"type": "RectTransform", "sizeDelta": [500, 100]},
            {"type": "RowLayout")" +
           layoutFields + R"(}], "children": [)" + item("A", "true") + "," + item("B", bActive) + "," +
           item("C", "true") + "]}]}]}";
}

// Lower-left corner of a child in its parent's rectangle, from the parent's lower-left corner.
Vec2 corner(SceneObject& o) {
    auto& r = *o.getComponent<RectTransform>();
    return r.parentSize() * r.anchorMin + r.offsetMin();
}

void expectCorner(SceneObject& o, Vec2 want, const char* why = "") {
    const Vec2 got = corner(o);
    EXPECT_NEAR(got.x, want.x, 1e-3) << o.name() << " " << why;
    EXPECT_NEAR(got.y, want.y, 1e-3) << o.name() << " " << why;
}

}  // namespace

TEST(RowLayoutTest, PlacesChildrenInOrderWithSpacingAndPadding) {
    TestWorld w;
    w.loadJson(stripScene(R"(, "spacing": [10, 0], "padding": [5, 0, 7, 0])"));
    // Top-left alignment: 5 in from the left, 7 down from the top (100 - 7 - 40 = 53).
    expectCorner(w.get("Canvas/Strip/A"), {5, 53});
    expectCorner(w.get("Canvas/Strip/B"), {65, 53});
    expectCorner(w.get("Canvas/Strip/C"), {125, 53});
    EXPECT_EQ(w.get("Canvas/Strip/C").getComponent<RectTransform>()->rect().size(), (Vec2{50, 40}))
        << "without a cell size children keep their own";

    // Centred: the 170-wide block sits in the middle of the 500x100 rectangle.
    auto& layout = *w.get("Canvas/Strip").getComponent<RowLayout>();
    layout.padding = {0, 0, 0, 0};
    layout.childAlignment = {0.5f, 0.5f};
    layout.layOut();
    expectCorner(w.get("Canvas/Strip/A"), {165, 30});
    expectCorner(w.get("Canvas/Strip/C"), {285, 30});
}

TEST(RowLayoutTest, SkipsInactiveChildrenAndFollowsActivation) {
    TestWorld w;
    w.loadJson(stripScene(R"(, "spacing": [10, 0])", "false"));
    auto& a = w.get("Canvas/Strip/A");
    auto& b = w.get("Canvas/Strip/B");
    auto& c = w.get("Canvas/Strip/C");
    expectCorner(a, {0, 60});
    expectCorner(c, {60, 60}, "B is inactive and takes no place");

    b.setActive(true);
    expectCorner(b, {60, 60});
    expectCorner(c, {120, 60});
    a.setActive(false);
    expectCorner(b, {0, 60});
    expectCorner(c, {60, 60});
}

TEST(RowLayoutTest, FollowsChildrenAddedMovedAndRemovedButNotEveryFrame) {
    TestWorld w;
    w.loadJson(stripScene(R"(, "spacing": [10, 0])"));
    auto& strip = w.get("Canvas/Strip");
    auto& a = w.get("Canvas/Strip/A");

    // A hand-placed child stays where it is while nothing in the strip changes.
    a.getComponent<RectTransform>()->anchoredPosition = {300, -30};
    w.step(5);
    EXPECT_EQ(a.getComponent<RectTransform>()->anchoredPosition, (Vec2{300, -30}));

    SceneObject& d = w.rt().instantiate(a, &strip);
    expectCorner(a, {0, 60}, "an added child lays the row out again");
    expectCorner(d, {180, 60});

    // Moved out to the canvas: the strip closes the gap.
    w.get("Canvas/Strip/B").setParent(&w.get("Canvas"), false);
    expectCorner(w.get("Canvas/Strip/C"), {60, 60});
    expectCorner(d, {120, 60});
    // Moved back in: it comes last.
    w.get("Canvas/B").setParent(&strip, false);
    expectCorner(w.get("Canvas/Strip/B"), {180, 60});

    w.rt().destroy(a);
    expectCorner(w.get("Canvas/Strip/C"), {60, 60}, "destroyed at the end of the frame, not before");
    w.step();
    EXPECT_EQ(strip.childCount(), 3);
    expectCorner(w.get("Canvas/Strip/C"), {0, 60});
    expectCorner(d, {60, 60});
    expectCorner(w.get("Canvas/Strip/B"), {120, 60});

    // A disabled layout leaves its children alone; enabling it places them again.
    auto& layout = *strip.getComponent<RowLayout>();
    layout.setEnabled(false);
    w.get("Canvas/Strip/C").setActive(false);
    expectCorner(d, {60, 60});
    layout.setEnabled(true);
    expectCorner(d, {0, 60});
}

TEST(RowLayoutTest, WrapsIntoAGridInEitherDirection) {
    struct Case {
        const char* fields;
        Vec2 first, second, fifth, last;  // corners of children 0, 1, 4 and 6
    };
    // 7 cells of 100x50, spacing 10 across and 20 down, in a 500x300 rectangle; top-left.
    const Case cases[] = {
        // Four to a row: rows at y 250 and 180.
        {R"("columns": 4)", {0, 250}, {110, 250}, {0, 180}, {220, 180}},
        // Down the columns, four rows (7 in 2 columns): 250, 180, 110, 40.
        {R"("columns": 2, "direction": 1)", {0, 250}, {0, 180}, {110, 250}, {110, 110}},
        // One column when vertical with no column count.
        {R"("direction": 1)", {0, 250}, {0, 180}, {0, -30}, {0, -170}},
    };
    for (const auto& c : cases) {
        std::string kids;
        for (int i = 0; i < 7; ++i)
            kids += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) +
                    R"(", "components": [{"type": "RectTransform", "sizeDelta": [30, 30]}]})";
        TestWorld w;
        w.loadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
            "children": [{"name": "Grid", "components": [{"type": "RectTransform", "sizeDelta": [500, 300]},
                {"type": "RowLayout", "cellSize": [100, 50], "spacing": [10, 20], )" +
                   std::string(c.fields) + "}], \"children\": [" + kids + "]}]}]}");
        SCOPED_TRACE(c.fields);
        expectCorner(w.get("Canvas/Grid/T0"), c.first);
        expectCorner(w.get("Canvas/Grid/T1"), c.second);
        expectCorner(w.get("Canvas/Grid/T4"), c.fifth);
        expectCorner(w.get("Canvas/Grid/T6"), c.last);
        EXPECT_EQ(w.get("Canvas/Grid/T6").getComponent<RectTransform>()->rect().size(), (Vec2{100, 50}))
            << "children take the cell size";
    }
}

TEST(RowLayoutTest, ShrinksCellsToFitWhenAsked) {
    TestWorld w;
    w.loadJson(stripScene(R"(, "cellSize": [150, 150], "spacing": [10, 0], "padding": [10, 10, 0, 0],
        "childAlignment": [0.5, 0.5], "shrinkToFit": true)"));
    // 3 x 150 + 2 x 10 = 470 wide, 150 high, into 480 x 100: scaled by 100/150.
    const float s = 100.0f / 150.0f;
    for (const char* name : {"A", "B", "C"})
        EXPECT_NEAR(w.get(std::string("Canvas/Strip/") + name).getComponent<RectTransform>()->rect().width, 150 * s,
                    1e-3);
    const float block = 470 * s;
    expectCorner(w.get("Canvas/Strip/A"), {250 - block / 2, 0});
    expectCorner(w.get("Canvas/Strip/C"), {250 + block / 2 - 150 * s, 0});

    // Without shrinking the same cells overflow the rectangle's height.
    auto& layout = *w.get("Canvas/Strip").getComponent<RowLayout>();
    layout.shrinkToFit = false;
    layout.layOut();
    EXPECT_NEAR(w.get("Canvas/Strip/A").getComponent<RectTransform>()->rect().height, 150, 1e-3);
}
