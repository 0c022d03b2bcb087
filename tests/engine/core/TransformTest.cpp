// World poses are cached per transform and follow every change of the transform or an
// ancestor; a watcher hears of the first change until it acknowledges it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Transform.hpp"
#include "support/TestWorld.hpp"

using engine::Transform;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// Notes which transform each report names, in order. It does not acknowledge anything itself, so
// the test decides when the next report may come.
struct Recorder : engine::TransformWatcher {
    std::vector<const Transform*> heard;
    void transformChanged(Transform& t) override { heard.push_back(&t); }
};

// Compares with a tolerance, since rotations in floating point leave small errors. Failures are
// reported at the lines in here, which is why callers with several checks add a SCOPED_TRACE to
// tell them apart.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(TransformTest, ChildPoseAndVersionFollowEveryAncestorChange) {
    TestWorld w;
    auto& root = w.rt().createObject("Root");
    auto& mid = w.rt().createObject("Mid", &root);
    auto& leaf = w.rt().createObject("Leaf", &mid);
    mid.transform().setLocalPosition({0, 0, 1});
    leaf.transform().setLocalPosition({0, 0, 1});
    // Reading the position here fills the cached pose. The checks that follow then show that a
    // later change to an ancestor makes that cached value stale.
    expectNear(leaf.transform().position(), {0, 0, 2});

    const unsigned long before = leaf.transform().version();
    root.transform().setPosition({10, 0, 0});
    // Tests that the version grows and not by how much, so one change may raise it by more than
    // one.
    EXPECT_GT(leaf.transform().version(), before) << "a grandparent's move counts";
    expectNear(leaf.transform().position(), {10, 0, 2});

    root.transform().setEulerAngles({0, 90, 0});  // forward turns to right
    // The leaf lies 2 ahead of the root. After the quarter turn that offset points along x, giving
    // 10 + 2 = 12; doubling the root's scale below makes it 10 + 4 = 14.
    expectNear(leaf.transform().position(), {12, 0, 0});
    root.transform().setLocalScale({2, 2, 2});
    expectNear(leaf.transform().position(), {14, 0, 0});
    expectNear(leaf.transform().lossyScale(), {2, 2, 2});

    const unsigned long rootVersion = root.transform().version();
    leaf.transform().setLocalPosition({0, 0, 0});
    EXPECT_EQ(root.transform().version(), rootVersion) << "a child's move leaves its parent alone";
    // With the leaf moved onto Mid, one scaled unit is left between it and the root: 10 + 2 * 1 =
    // 12.
    expectNear(leaf.transform().position(), {12, 0, 0});
}

TEST(TransformTest, ReparentingChangesTheLineageOfTheWholeSubtree) {
    TestWorld w;
    auto& a = w.rt().createObject("A");
    auto& b = w.rt().createObject("B");
    auto& child = w.rt().createObject("Child", &a);
    auto& grandchild = w.rt().createObject("Grandchild", &child);
    b.transform().setPosition({5, 0, 0});
    const unsigned long lineage = grandchild.transform().lineage();
    const unsigned long bLineage = b.transform().lineage();

    // False keeps the local pose, so the child lands at B's position instead of staying where it
    // was in the world.
    child.setParent(&b, false);
    // The grandchild's direct parent did not change, yet its lineage must: the lineage stands for
    // the whole chain of ancestors.
    EXPECT_NE(grandchild.transform().lineage(), lineage);
    EXPECT_EQ(b.transform().lineage(), bLineage) << "the new parent keeps its own";
    {
        SCOPED_TRACE("the local pose now sits under B");
        expectNear(grandchild.transform().position(), {5, 0, 0});
    }

    a.transform().setPosition({0, 7, 0});
    SCOPED_TRACE("the old parent no longer moves it");
    expectNear(grandchild.transform().position(), {5, 0, 0});
}

TEST(TransformTest, AWatcherHearsOfTheFirstChangeUntilItAcknowledges) {
    TestWorld w;
    auto& parent = w.rt().createObject("Parent");
    auto& child = w.rt().createObject("Child", &parent);
    // The transform is given a bare pointer to this recorder. As it is declared after the world,
    // it is destroyed first, so the test detaches it with watch(nullptr) before it ends.
    Recorder rec;
    child.transform().watch(&rec);

    parent.transform().setPosition({1, 0, 0});
    child.transform().setLocalPosition({0, 1, 0});
    ASSERT_EQ(rec.heard.size(), 1u) << "one report until acknowledged";
    // The report names the watched transform, even though the change that set it off was made to
    // its parent.
    EXPECT_EQ(rec.heard[0], &child.transform());

    child.transform().acknowledge();
    parent.transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(rec.heard.size(), 2u);

    child.transform().watch(nullptr);
    parent.transform().setPosition({0, 0, 0});
    EXPECT_EQ(rec.heard.size(), 2u) << "no longer watched";
}

TEST(TransformTest, AnObjectThatGainsOrLosesChildrenPassesItsMovesToExactlyItsChildren) {
    // A moved object marks its children changed; one without children reads nothing else.
    // Every way an object gains a child must count it.
    struct Case {
        const char* how;
        // Gives `parent` a child and returns it.
        std::function<engine::SceneObject&(TestWorld&, engine::SceneObject& parent)> join;
    };
    // Three ways for an object to gain a child. In each the child's local position is zero, so its
    // world position must equal the parent's.
    const Case cases[] = {
        {"created under it",
         [](TestWorld& w, engine::SceneObject& p) -> engine::SceneObject& { return w.rt().createObject("Child", &p); }},
        {"moved under it",
         [](TestWorld& w, engine::SceneObject& p) -> engine::SceneObject& {
             auto& c = w.rt().createObject("Child");
             c.setParent(&p, false);
             return c;
         }},
        {"a copy placed under it",
         [](TestWorld& w, engine::SceneObject& p) -> engine::SceneObject& {
             auto& original = w.rt().createObject("Original");
             // Gives the copy a child of its own, so that this case also checks that a move
             // reaches two levels down.
             w.rt().createObject("Inner", &original);
             return w.rt().instantiate(original, &p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A new world for each case, so no child or cached pose is carried over from the one
        // before.
        TestWorld w;
        auto& parent = w.rt().createObject("Parent");
        parent.transform().setPosition({1, 0, 0});
        (void)parent.transform().position();  // read: a later move marks it afresh
        engine::SceneObject& child = c.join(w, parent);
        expectNear(child.transform().position(), {1, 0, 0});
        parent.transform().setPosition({3, 0, 0});
        expectNear(child.transform().position(), {3, 0, 0});
        // Holds for the copied object alone; the other two cases give a child without children.
        if (!child.children().empty()) {
            expectNear(child.children().front()->transform().position(), {3, 0, 0});
        }

        // True keeps the world pose, so the child stays at x = 3 while its former parent goes on
        // to 5.
        child.setParent(nullptr, true);
        parent.transform().setPosition({5, 0, 0});
        {
            // The braces end this trace here; otherwise it would also label the checks further
            // down.
            SCOPED_TRACE("gone from under it");
            expectNear(child.transform().position(), {3, 0, 0});
        }
        (void)parent.transform().position();
        // The parent went from one child to none and back to one. If its count were wrong after
        // that, the move to x = 6 would not reach the new child.
        auto& again = w.rt().createObject("Again", &parent);
        parent.transform().setPosition({6, 0, 0});
        SCOPED_TRACE("counted again after one left");
        expectNear(again.transform().position(), {6, 0, 0});
    }
}
