// What the frame loop and lookups keep between frames stays true to the tree: cached active
// flags follow activation and reparenting, tag lookups follow retagging and destroying in
// creation order, late starters still start, and repeated moves still reach every descendant.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Transform.hpp"
#include "support/TestWorld.hpp"

using engine::SceneObject;
using testing_support::TestWorld;

namespace {

struct Counter : engine::Component {
    int starts = 0;
    int frames = 0;
    void start() override { ++starts; }
    void frame() override { ++frames; }
};

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(FrameBookkeeping, ActiveInHierarchyFollowsActivationAndReparenting) {
    TestWorld w;
    auto& a = w.rt().createObject("A");
    auto& b = w.rt().createObject("B");
    auto& child = w.rt().createObject("Child", &a);
    auto& grandchild = w.rt().createObject("Grandchild", &child);
    EXPECT_TRUE(grandchild.activeInHierarchy());

    a.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());

    child.setParent(&b);  // out from under the inactive parent
    EXPECT_TRUE(grandchild.activeInHierarchy());

    b.setActive(false);
    child.setParent(&a);  // both parents inactive
    EXPECT_FALSE(grandchild.activeInHierarchy());
    a.setActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());

    grandchild.setActive(false);
    child.setParent(nullptr);  // to the root: its own flag still rules
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());
}

TEST(FrameBookkeeping, TagLookupsFollowRetaggingAndDestroyingInCreationOrder) {
    TestWorld w;
    std::vector<SceneObject*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(&w.rt().createObject("O" + std::to_string(i)));
        made.back()->setTag("Enemy");
    }
    made[0]->setTag("Player");
    made[0]->setTag("Enemy");  // back in its place by creation, not at the end
    made[2]->setActive(false);
    EXPECT_EQ(w.rt().findAllWithTag("Enemy"), (std::vector<SceneObject*>{made[0], made[1], made[3]}));

    w.rt().destroy(*made[0]);
    EXPECT_EQ(w.rt().findWithTag("Enemy"), made[1]);  // pending destroy no longer counts
    w.rt().frame(kFrame);
    made[1]->setTag("Untagged");
    EXPECT_EQ(w.rt().findAllWithTag("Enemy"), (std::vector<SceneObject*>{made[3]}));
    EXPECT_EQ(w.rt().findWithTag("Nobody"), nullptr);
}

TEST(FrameBookkeeping, ComponentsStartWhenEnabledOrActivatedLater) {
    TestWorld w;
    auto& holder = w.rt().createObject("Holder");
    auto& disabled = holder.addComponent<Counter>();
    disabled.setEnabled(false);
    auto& parked = w.rt().createObject("Parked");
    auto& asleep = parked.addComponent<Counter>();
    parked.setActive(false);
    for (int i = 0; i < 3; ++i) w.rt().frame(kFrame);
    EXPECT_EQ(disabled.starts + asleep.starts, 0);

    disabled.setEnabled(true);
    parked.setActive(true);
    w.rt().frame(kFrame);
    w.rt().frame(kFrame);
    EXPECT_EQ(disabled.starts, 1);
    EXPECT_EQ(asleep.starts, 1);
    EXPECT_EQ(disabled.frames, 2);
    EXPECT_EQ(asleep.frames, 2);
}

TEST(FrameBookkeeping, RepeatedMovesReachEveryDescendantAfterEachLook) {
    TestWorld w;
    auto& car = w.rt().createObject("Car");
    auto& body = w.rt().createObject("Body", &car);
    auto& wheel = w.rt().createObject("Wheel", &body);
    wheel.transform().setLocalPosition({1, 0, 0});
    for (float x : {1.0f, 2.0f, 3.0f}) {
        const unsigned long seen = wheel.transform().version();
        car.transform().setPosition({x, 0, 0});
        car.transform().setPosition({x, 0, 10});  // a second move in the same frame
        EXPECT_NE(wheel.transform().version(), seen);
        EXPECT_FLOAT_EQ(wheel.transform().position().x, x + 1);
        EXPECT_FLOAT_EQ(wheel.transform().position().z, 10);
    }
    // A child attached after its new parent moved still follows the next move.
    auto& spare = w.rt().createObject("Spare");
    car.transform().setPosition({0, 0, 0});
    spare.setParent(&body, false);
    const unsigned long seen = spare.transform().version();
    car.transform().setPosition({5, 0, 0});
    EXPECT_NE(spare.transform().version(), seen);
    EXPECT_FLOAT_EQ(spare.transform().position().x, 5);
}
