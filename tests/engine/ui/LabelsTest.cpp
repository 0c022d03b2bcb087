// Text labels (UI and 3D) and scroll view content.
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextMesh.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

// Checks how labels turn rich text into what is shown, how UI and 3D labels load from scene data,
// and how a scroll view moves its content. The tag cases call the static stripper directly, and
// the loading test reads the result through visibleText() on components built from JSON. The
// scroll test finds the view and its content by path, then drives anchoredPosition through
// normalized positions.
TEST(Text, RichTextTagsAreNotShown) {
    struct Case {
        const char* text;
        const char* visible;
    };
    // Complete tags with a known name are removed. A bare "<", an unknown tag and an unclosed "<b"
    // stay as typed.
    const Case cases[] = {
        {"<b>250</b> m", "250 m"},
        {"<color=#ff0000>MUSIC:OFF</color>", "MUSIC:OFF"},
        {"<size=40><i>GO</i></size>", "GO"},
        {"a < b > c", "a < b > c"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"open <b", "open <b"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::stripRichTags(c.text), c.visible) << c.text;
}

TEST(Text, UiAndWorldLabelsLoadFromDataAndAreTellApart) {
    TestWorld w;
    w.loadJson(R"({"objects": [
        {"name": "Score", "components": [{"type": "Text", "text": "<b>12</b>", "color": [1, 1, 0], "fontSize": 40}]},
        {"name": "Sign", "components": [{"type": "TextMesh", "text": "<b>x</b>", "richText": false,
                                         "characterSize": 0.1}]}]})");
    auto* score = w.get("Score").getComponent<Text>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->visibleText(), "12");
    EXPECT_EQ(score->fontSize, 40);
    EXPECT_EQ(score->color, (Color{1, 1, 0, 1}));
    EXPECT_EQ(w.get("Score").getComponent<TextMesh>(), nullptr);
    auto* sign = w.get("Sign").getComponent<TextMesh>();
    ASSERT_NE(sign, nullptr);
    // richText is false here, so the tags stay in the text, while Score above loses its own.
    EXPECT_EQ(sign->visibleText(), "<b>x</b>");
    EXPECT_EQ(w.get("Sign").getComponent<Text>(), nullptr);
}

TEST(ScrollRect, NormalizedPositionIsClampedAndMovesTheContent) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
        "children": [{"name": "Cars", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
                                                     {"type": "ScrollRect", "content": "Canvas/Cars/Content",
                                                      "vertical": false}],
            "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [1400, 300],
                                                             "pivot": [0, 1]}]}]}]}]})");
    auto* scroll = w.get("Canvas/Cars").getComponent<ScrollRect>();
    auto* content = w.get("Canvas/Cars/Content").getComponent<RectTransform>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(scroll->content.get(), content);
    EXPECT_EQ(scroll->normalizedPosition(), Vec2(0, 1));
    // The content is 1400 wide in a 400 wide view, so it can travel 1000: 0.5 puts it at -500 and
    // 1 at -1000.
    scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -500);
    // x = 2 is cut to 1. Vertical scrolling is off, so the requested y of 0 is ignored and y still
    // reads 1.
    scroll->setNormalizedPosition({2, 0});
    EXPECT_EQ(scroll->normalizedPosition(), Vec2(1, 1)) << "x clamped; y does not scroll";
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1000);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}
