// Where UI elements land on the screen and what the pointer does to them: anchors, pivot and
// scale; canvases by sorting order; hits on the top element; clicks and slider drags.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Slider.hpp"
#include "frontend/UiLayout.hpp"
#include "frontend/UiPointer.hpp"
#include "support/TestWorld.hpp"

using frontend::ScreenBox;
using frontend::UiLayout;
using testing_support::TestWorld;

namespace {

// The canvases are listed with the higher sortingOrder first, so array order and drawing order
// disagree and a layout that ignored sortingOrder would fail. On an 800 by 600 screen Play covers
// x 300 to 500 and y 260 to 340, inside Under Play, which covers x 200 to 600 and y 100 to 500.
// Volume covers x 0 to 100 and y 290 to 310, clear of both. The hit, click and drag points below
// are picked from these ranges, so moving a box here changes what those tests touch.
const char* kMenu = R"({"objects": [
  {"name": "Top", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 80]},
      {"type": "Image"}, {"type": "Button"}]}
  ]},
  {"name": "Bottom", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "Corner", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-10, -10], "sizeDelta": [50, 40]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
       "sizeDelta": [-40, 60], "anchoredPosition": [0, 20]}], "children": [
      {"name": "Half", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}]}
    ]},
    {"name": "Under Play", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Volume", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
       "sizeDelta": [100, 20]}, {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5}]}
  ]}
]})";

// x and y are the box's lower-left corner with y growing upwards: Bar, anchored to the bottom edge
// and raised by 20, has y 20. The checks don't stop at the first mismatch, so one run reports each
// side that is wrong.
void expectBox(const ScreenBox& b, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(b.x, x);
    EXPECT_FLOAT_EQ(b.y, y);
    EXPECT_FLOAT_EQ(b.width, w);
    EXPECT_FLOAT_EQ(b.height, h);
}

}  // namespace

// Each case is anchor point plus anchoredPosition, less pivot times size. Corner: the anchor (800,
// 600) moved by (-10, -10) is (790, 590), and pivot (1, 1) takes off the whole 50 by 40, giving
// (740, 550). Where the anchors are apart, sizeDelta adds to the span between them: Bar is 800 -
// 40 = 760 wide. Half takes its anchors from Bar's box and not the screen's, so it is 380 wide and
// starts at x 20.
TEST(UiLayout, AnchorsPivotAndParentsPlaceEachBoxInScreenPixels) {
    TestWorld w;
    w.loadJson(kMenu);
    UiLayout layout;
    layout.build(w.rt(), {800, 600});
    struct Case {
        const char* path;
        float x, y, width, height;
    };
    for (const Case c :
         {Case{"Top", 0, 0, 800, 600}, Case{"Top/Play", 300, 260, 200, 80}, Case{"Bottom/Corner", 740, 550, 50, 40},
          Case{"Bottom/Bar", 20, 20, 760, 60}, Case{"Bottom/Bar/Half", 20, 20, 380, 60}}) {
        SCOPED_TRACE(c.path);
        const ScreenBox* b = layout.boxOf(w.get(c.path));
        // Fatal, because the box is dereferenced on the next line.
        ASSERT_NE(b, nullptr);
        expectBox(*b, c.x, c.y, c.width, c.height);
    }
    // Scale works about the pivot, here Play's centre (400, 300): 200 by 80 becomes 400 by 40, so
    // the corner moves to (200, 280). The layout is built again before the box is read, since
    // boxes are worked out in build.
    w.get("Top/Play").transform().setLocalScale({2, 0.5f, 1});
    layout.build(w.rt(), {800, 600});
    expectBox(*layout.boxOf(w.get("Top/Play")), 200, 280, 400, 40);
}

TEST(UiLayout, CanvasesGoBySortingOrderAndHitsTakeTheTopElement) {
    TestWorld w;
    w.loadJson(kMenu);
    UiLayout layout;
    layout.build(w.rt(), {800, 600});
    // Fatal, because front and back are undefined on an empty vector.
    ASSERT_FALSE(layout.elements().empty());
    // Elements run from the first drawn to the last, a canvas ahead of its children, so the front
    // is the Bottom canvas itself and the back is the last thing drawn.
    EXPECT_EQ(layout.elements().front().object, &w.get("Bottom")) << "the lower sorting order is drawn first";
    EXPECT_EQ(layout.elements().back().object, &w.get("Top/Play"));
    EXPECT_EQ(layout.hit({400, 300})->object, &w.get("Top/Play")) << "Play is above the big button under it";
    // x 250 is left of Play's edge at 300 but inside Under Play, which starts at 200.
    EXPECT_EQ(layout.hit({250, 300})->object, &w.get("Bottom/Under Play"));
    // The Top and Bottom canvases cover this point too, but they carry no Image or control, so a
    // bare canvas does not count as a hit.
    EXPECT_EQ(layout.hit({5, 595}), nullptr);
    w.get("Top").setActive(false);
    layout.build(w.rt(), {800, 600});
    EXPECT_EQ(layout.hit({400, 300})->object, &w.get("Bottom/Under Play")) << "an inactive canvas takes no hits";
}

// A panel inside a low canvas that overrides the sorting draws over a higher canvas and takes
// the taps on it; without the override it stays in its parent's place.
TEST(UiLayout, ANestedCanvasThatOverridesTheSortingIsDrawnAndHitAtItsOwnOrder) {
    // Panel fills the screen and has an Image but no Button, so it shows that a plain image takes
    // the tap from what lies behind it. The orders 1, 10, 15 and 30 put its override above Top Bar
    // and below Messages. Below comes after Panel among Garage's children, so only the override
    // can put Panel on top of it.
    const char* scene = R"({"objects": [
      {"name": "Garage", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 1}], "children": [
        {"name": "Panel", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Canvas", "overrideSorting": true, "sortingOrder": 15}, {"type": "Image"}], "children": [
          {"name": "Close", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [40, 40]},
            {"type": "Image"}, {"type": "Button"}]}]},
        {"name": "Below", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [50, 50]},
          {"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Top Bar", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 10}], "children": [
        {"name": "Settings", "components": [
          {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [60, 60]},
          {"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Messages", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 30}], "children": [
        {"name": "Note", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [60, 60]},
          {"type": "Image"}, {"type": "Button"}]}]}
    ]})";
    TestWorld w;
    w.loadJson(scene);
    UiLayout layout;
    layout.build(w.rt(), {800, 600});
    std::vector<std::string> order;
    for (const auto& e : layout.elements()) order.push_back(e.object->name());
    // Panel leaves Garage's run and takes Close with it, landing between the canvases of order 10
    // and 30, while Below stays with Garage at order 1.
    EXPECT_EQ(order, (std::vector<std::string>{"Garage", "Below", "Top Bar", "Settings", "Panel", "Close", "Messages",
                                               "Note"}));
    EXPECT_EQ(layout.hit({790, 590})->object, &w.get("Garage/Panel")) << "the open panel takes the tap on the top bar";
    EXPECT_EQ(layout.hit({10, 10})->object, &w.get("Garage/Panel")) << "and on its own canvas's buttons behind it";
    EXPECT_EQ(layout.hit({400, 300})->object, &w.get("Garage/Panel/Close"));
    EXPECT_EQ(layout.hit({10, 590})->object, &w.get("Messages/Note")) << "a higher canvas still shows above the panel";
    // Overriding the order changes only the drawing place: Close is still centred in its parent's
    // box, 400 - 20 and 300 - 20.
    expectBox(*layout.boxOf(w.get("Garage/Panel/Close")), 380, 280, 40, 40);

    // Panel's own sortingOrder stays 15 but no longer counts, so it is drawn with Garage at 1,
    // under Top Bar's 10.
    w.get("Garage/Panel").getComponent<engine::Canvas>()->overrideSorting = false;
    layout.build(w.rt(), {800, 600});
    EXPECT_EQ(layout.hit({790, 590})->object, &w.get("Top Bar/Settings"))
        << "without the override the panel stays below";
    w.get("Garage/Panel").setActive(false);
    layout.build(w.rt(), {800, 600});
    EXPECT_EQ(layout.hit({10, 10})->object, &w.get("Garage/Below"));
}

// The pointer compares each update's button state with the one before, so a click takes at least
// two updates: one with the button down, then one with it up. The two counters tell a click on the
// wrong button from no click at all.
TEST(UiPointer, AClickIsAPressAndReleaseOnTheSameButton) {
    TestWorld w;
    w.loadJson(kMenu);
    int play = 0, under = 0;
    w.get("Top/Play").getComponent<engine::Button>()->onClick([&] { ++play; });
    w.get("Bottom/Under Play").getComponent<engine::Button>()->onClick([&] { ++under; });
    UiLayout layout;
    layout.build(w.rt(), {800, 600});
    frontend::UiPointer pointer;
    // An update with the button up only moves the hover, which gives the press that follows a
    // known starting state.
    pointer.update(layout, {400, 300}, false);
    EXPECT_EQ(pointer.hovered(), w.get("Top/Play").getComponent<engine::Button>());
    pointer.update(layout, {400, 300}, true);
    EXPECT_EQ(pointer.pressed(), w.get("Top/Play").getComponent<engine::Button>());
    EXPECT_EQ(play, 0) << "nothing happens until the release";
    pointer.update(layout, {400, 300}, false);
    EXPECT_EQ(play, 1);

    // Pressed on Play, released off it over another button: no click for either.
    pointer.update(layout, {400, 300}, true);
    pointer.update(layout, {250, 300}, false);
    EXPECT_EQ(play, 1);
    EXPECT_EQ(under, 0);
    // The total still counts just the first click, so the abandoned press was not recorded under
    // another button either.
    EXPECT_EQ(pointer.clicks(), 1);

    w.get("Top/Play").getComponent<engine::Button>()->interactable = false;
    pointer.update(layout, {400, 300}, true);
    pointer.update(layout, {400, 300}, false);
    EXPECT_EQ(play, 1) << "a button that is not interactable takes no click";
}

// Volume is 100 pixels wide from x 0 and runs from 0 to 10, so each pixel is worth 0.1: x 10 gives
// 1 and x 75 gives 7.5. The press must land on the slider's box, y 290 to 310, to start the drag;
// after that only x matters.
TEST(UiPointer, DraggingASliderSetsItsValueAlongItsWidth) {
    TestWorld w;
    w.loadJson(kMenu);
    UiLayout layout;
    layout.build(w.rt(), {800, 600});
    auto* slider = w.get("Bottom/Volume").getComponent<engine::Slider>();
    frontend::UiPointer pointer;
    pointer.update(layout, {10, 300}, true);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    pointer.update(layout, {75, 250}, true);
    EXPECT_FLOAT_EQ(slider->value(), 7.5f) << "the drag goes on off the slider's box";
    pointer.update(layout, {300, 300}, true);
    EXPECT_FLOAT_EQ(slider->value(), 10) << "clamped at the end";
    // The releasing update is at x 0, which would give value 0 if it still dragged; the value
    // staying at 10 shows that the release itself moves nothing.
    pointer.update(layout, {0, 300}, false);
    pointer.update(layout, {50, 500}, false);
    EXPECT_FLOAT_EQ(slider->value(), 10) << "released: moving no longer drags";
}

// Elements refer to their objects through handles that read as null once the object is destroyed,
// which lets a kept layout be asked for hits between a scene change and the next build. The
// pointer's hovered button follows the same rule.
TEST(UiLayout, ALayoutOlderThanTheFrameIsNotCurrentAndItsDestroyedElementsTakeNoHits) {
    TestWorld w;
    w.loadJson(kMenu);
    UiLayout layout;
    layout.build(w.rt(), {800, 600});
    EXPECT_TRUE(layout.isCurrent(w.rt()));
    frontend::UiPointer pointer;
    pointer.update(layout, {400, 300}, false);
    ASSERT_EQ(pointer.hovered(), w.get("Top/Play").getComponent<engine::Button>());

    // The top canvas goes (as a scene change takes every object) while the layout is kept.
    w.rt().destroy(w.get("Top"));
    // The step carries out the destruction and also advances the frame, and that advance is what
    // makes the layout out of date.
    w.step();
    ASSERT_EQ(w.find("Top/Play"), nullptr);
    EXPECT_FALSE(layout.isCurrent(w.rt())) << "a frame ran since the build";
    EXPECT_EQ(pointer.hovered(), nullptr) << "the hovered button is gone";
    ASSERT_NE(layout.hit({400, 300}), nullptr);
    EXPECT_EQ(layout.hit({400, 300})->object, &w.get("Bottom/Under Play")) << "a gone element is passed over";
    int under = 0;
    w.get("Bottom/Under Play").getComponent<engine::Button>()->onClick([&] { ++under; });
    // A full click through the outdated layout must still reach the surviving button, and the
    // hover left from the destroyed one must not get in the way.
    pointer.update(layout, {400, 300}, true);
    pointer.update(layout, {400, 300}, false);
    EXPECT_EQ(under, 1);

    layout.build(w.rt(), {800, 600});
    EXPECT_TRUE(layout.isCurrent(w.rt()));
    // A new build lists live objects only, so no emptied handle is carried over from the old
    // layout.
    for (const auto& e : layout.elements()) EXPECT_NE(e.object.get(), nullptr);
}
