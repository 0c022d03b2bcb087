// What the frame loop and lookups keep between frames stays true to the tree: cached active
// flags follow activation and reparenting, tag lookups follow retagging and destroying in
// creation order, late starters still start, and repeated moves still reach every descendant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Transform.hpp"
#include "engine/reflect/TypeRegistry.hpp"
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

namespace {
// Records starts and frames in one list, and can switch other components on from its start.
struct Recorder : engine::Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::vector<engine::Component*> wakeOnStart;
    void start() override {
        log->push_back(name + ":start");
        for (auto* c : wakeOnStart) c->setEnabled(true);
    }
    void frame() override { log->push_back(name + ":frame"); }
};
}  // namespace

TEST(FrameBookkeeping, StartsRunInCreationOrderAndOneWokenDuringThePassStartsInItOnlyWhenLater) {
    TestWorld w;
    std::vector<std::string> log;
    auto add = [&](const char* name) -> Recorder& {
        auto& r = w.rt().createObject(name).addComponent<Recorder>();
        r.log = &log;
        r.name = name;
        return r;
    };
    Recorder& early = add("early");
    early.setEnabled(false);
    Recorder& waker = add("waker");
    Recorder& late = add("late");
    late.setEnabled(false);
    add("last");
    waker.wakeOnStart = {&late, &early};

    w.rt().frame(kFrame);
    // The waker woke both; the later one started in the same pass, the earlier one waits.
    EXPECT_EQ(log, (std::vector<std::string>{"waker:start", "late:start", "last:start", "waker:frame", "late:frame",
                                             "last:frame"}));
    log.clear();
    w.rt().frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"early:start", "early:frame", "waker:frame", "late:frame", "last:frame"}));

    // Taking components out of the middle keeps the order of the rest, frame after frame.
    w.rt().destroy(waker);
    log.clear();
    w.rt().frame(kFrame);
    w.rt().frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"early:frame", "waker:frame", "late:frame", "last:frame", "early:frame",
                                             "late:frame", "last:frame"}));
    add("newest");
    w.rt().destroy(early.object());
    log.clear();
    w.rt().frame(kFrame);
    w.rt().frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"newest:start", "early:frame", "late:frame", "last:frame", "newest:frame",
                                             "late:frame", "last:frame", "newest:frame"}));
}
