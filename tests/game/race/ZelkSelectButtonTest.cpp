/*
 * Checks that activating a menu moves the UI focus to its configured button, using a small JSON
 * scene. The scene is loaded with the menu inactive, so each test triggers the focus change itself
 * through setActive(true). The result is read back from the current EventSystem, so events() needs
 * a load() that created one.
 */
#include <gtest/gtest.h>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/race/ZelkSelectButton.hpp"
#include "support/TestWorld.hpp"

using engine::EventSystem;
using engine::Json;
using testing_support::TestWorld;

namespace {

// An event system and an inactive "Menu" with two buttons; the menu's focus target comes from `selected`.
struct ZelkSelectButtonTest : ::testing::Test {
    TestWorld w;
    // `selected` is a scene path such as "Menu/Play", or null for no button. With `eventSystem`
    // false, current() stays null and events() must not be called, because it dereferences it.
    void load(const Json& selected, bool eventSystem = true) {
        Json objects = Json::array();
        if (eventSystem)
            objects.push_back({{"name", "Events"}, {"components", Json::array({Json{{"type", "EventSystem"}}})}});
        objects.push_back({{"name", "Other"}});
        objects.push_back(
            {{"name", "Menu"},
             {"active", false},
             {"components", Json::array({Json{{"type", "ZelkSelectButton"}, {"selectedButton", selected}}})},
             {"children", Json::array({Json{{"name", "Play"}}, Json{{"name", "Quit"}}})}});
        w.loadJson(Json{{"objects", objects}}.dump());
        w.step(1);
    }
    EventSystem& events() { return *EventSystem::current(); }
};

}  // namespace

TEST_F(ZelkSelectButtonTest, ShowingTheMenuFocusesItsButtonEveryTime) {
    load("Menu/Play");
    events().setSelectedObject(&w.get("Other"));
    w.get("Menu").setActive(true);
    EXPECT_EQ(events().selectedObject(), &w.get("Menu/Play"));

    // Moves the focus away first; otherwise the second check would pass on the focus left over
    // from the first showing.
    events().setSelectedObject(&w.get("Menu/Quit"));
    w.get("Menu").setActive(false);
    w.get("Menu").setActive(true);
    EXPECT_EQ(events().selectedObject(), &w.get("Menu/Play"));
}

TEST_F(ZelkSelectButtonTest, WithoutASelectedButtonTheFocusStays) {
    load(nullptr);
    events().setSelectedObject(&w.get("Other"));
    w.get("Menu").setActive(true);
    EXPECT_EQ(events().selectedObject(), &w.get("Other"));
}

TEST_F(ZelkSelectButtonTest, WithoutAnEventSystemNothingHappens) {
    load("Menu/Play", false);
    w.get("Menu").setActive(true);
    w.step(1);
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}
