// The event system's selection: first selected from data, set by code, gone with its object.
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/EventSystem.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
struct EventSystemTest : ::testing::Test {
    TestWorld w;
    void SetUp() override {
        // "firstSelected" is a path to an object that comes later in the data, so it can only be
        // resolved once the whole scene has been built.
        w.loadJson(R"({"objects": [
            {"name": "EventSystem", "components": [{"type": "EventSystem", "firstSelected": "Menu/Play"}]},
            {"name": "Menu", "children": [{"name": "Play"}, {"name": "Quit"}]}]})");
    }
};
}  // namespace

TEST_F(EventSystemTest, FirstSelectedComesFromData) {
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(EventSystem::current()->selectedObject(), w.find("Menu/Play"));
}

TEST_F(EventSystemTest, SelectionChangesAndReadsMissingOnceItsObjectIsGone) {
    EventSystem* es = EventSystem::current();
    es->setSelectedObject(w.find("Menu/Quit"));
    EXPECT_EQ(es->selectedObject(), w.find("Menu/Quit"));
    w.rt().destroy(w.get("Menu/Quit"));
    // After this step the destroyed object is gone, and the selection must read as null and not as
    // a stale pointer.
    w.step();
    EXPECT_EQ(es->selectedObject(), nullptr);
    es->setSelectedObject(nullptr);
    EXPECT_EQ(es->selectedObject(), nullptr);
}

// current() leaves out an event system whose component is disabled or whose object is inactive,
// and finds the same one again afterwards.
TEST_F(EventSystemTest, NoCurrentEventSystemWhenDisabledOrInactive) {
    EventSystem* es = EventSystem::current();
    es->setEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    es->setEnabled(true);
    w.get("EventSystem").setActive(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    w.get("EventSystem").setActive(true);
    EXPECT_EQ(EventSystem::current(), es);
}

TEST_F(EventSystemTest, SelectionMadeBeforeItComesToLifeIsKept) {
    SceneObject& o = w.rt().createObject("Late");
    // Made inactive before the component is added, so the event system doesn't come to life until
    // setActive(true) below.
    o.setActive(false);
    auto& es = o.addComponent<EventSystem>();
    es.firstSelected = w.find("Menu/Play");
    // A selection made by code wins: on activation firstSelected must not replace it with Play.
    es.setSelectedObject(w.find("Menu/Quit"));
    o.setActive(true);
    EXPECT_EQ(es.selectedObject(), w.find("Menu/Quit"));
}
