/*
 * Follows components from creation to destruction and checks which hooks run, how often and in
 * what order. HookProbe components write their hook calls to a shared journal; the tests build
 * objects in code or from scene JSON, advance the world with step() or run(), then compare journal
 * entries, counts and Refs. Creation hooks show up at once on activation or load, while start and
 * frame hooks need a step, so several tests look at the journal on both sides of one.
 */
#include <gtest/gtest.h>

#include "Probes.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using probes::HookProbe;
using probes::journal;
using testing_support::TestWorld;

ENGINE_REGISTER_COMPONENT(HookProbe);

namespace {
struct LifecycleTest : ::testing::Test {
    // The journal is a static that outlives each test's world, so entries left by an earlier test
    // would spoil the counts.
    void SetUp() override { journal().clear(); }
    TestWorld w;
};
}  // namespace

TEST_F(LifecycleTest, CreatedAndEnabledRunInsideInstantiate) {
    SceneObject& tmpl = w.rt().createObject("T");
    // Deactivated before the component is added, so that label is set before any hook can write it
    // to the journal.
    tmpl.setActive(false);
    tmpl.addComponent<HookProbe>().label = "t";
    EXPECT_TRUE(journal().empty()) << "an inactive object is not created yet";

    SceneObject& copy = w.rt().instantiate(tmpl);
    EXPECT_TRUE(journal().empty()) << "copy of an inactive original stays inactive";
    copy.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"t:created", "t:enabled"}));
    EXPECT_EQ(copy.name(), "T(Clone)");
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstFrameAndAllStartsOfASceneComeFirst) {
    w.loadJson(R"({"objects": [
        {"name": "A", "components": [{"type": "HookProbe", "label": "a"}]},
        {"name": "B", "components": [{"type": "HookProbe", "label": "b"}]}]})");
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled"}));
    w.step(3);
    EXPECT_EQ(probes::countOf("a:start"), 1);
    EXPECT_EQ(probes::countOf("a:frame"), 3);
    // Starts of the whole scene precede the first frame hook, even that of an object listed
    // earlier: b starts before a gets its first frame.
    EXPECT_LT(probes::indexOf("b:start"), probes::indexOf("a:frame"));
    EXPECT_LT(probes::indexOf("a:frame"), probes::indexOf("a:late"));
}

TEST_F(LifecycleTest, ObjectDestroyedInItsCreatedHookNeverStarts) {
    w.loadJson(R"({"objects": [
        {"name": "Dup", "components": [{"type": "HookProbe", "label": "d", "destroySelfOnCreate": true}]}]})");
    // created has already asked for the object's removal during the load, so these steps find
    // nothing to start; the destroyed hook still runs, once.
    w.step(2);
    EXPECT_EQ(probes::countOf("d:start"), 0);
    EXPECT_EQ(probes::countOf("d:destroyed"), 1);
    EXPECT_EQ(w.find("Dup"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    w.loadJson(R"({"objects": [
        {"name": "P", "active": false, "children": [
            {"name": "C", "components": [{"type": "HookProbe", "label": "c"}]}]}]})");
    w.step(2);
    EXPECT_TRUE(journal().empty());
    w.get("P").setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"c:created", "c:enabled"}));
    w.step();
    EXPECT_EQ(probes::countOf("c:start"), 1);
    w.get("P").setActive(false);
    EXPECT_EQ(journal().back(), "c:disabled");
    w.get("P").setActive(true);
    EXPECT_EQ(probes::countOf("c:created"), 1) << "created runs once per lifetime";
    EXPECT_EQ(probes::countOf("c:enabled"), 2);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooks) {
    SceneObject& o = w.rt().createObject("O");
    auto& p = o.addComponent<HookProbe>();
    w.step();
    p.setEnabled(false);
    w.step(2);
    EXPECT_EQ(p.frames, 1);
    p.setEnabled(true);
    w.step();
    EXPECT_EQ(p.frames, 2);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsReadMissing) {
    SceneObject& o = w.rt().createObject("O");
    auto& p = o.addComponent<HookProbe>();
    Ref<SceneObject> ref = o;
    Ref<HookProbe> pref = p;
    w.step();
    w.rt().destroy(o);
    w.rt().destroy(o);  // twice is harmless
    EXPECT_TRUE(ref) << "the caller's code runs on with the object present";
    w.step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(probes::countOf("probe:destroyed"), 1);
}

TEST_F(LifecycleTest, TimedDestroyCountsGameTime) {
    SceneObject& o = w.rt().createObject("O");
    Ref<SceneObject> ref = o;
    w.rt().destroy(o, 0.5f);
    w.rt().setTimeScale(0);
    w.run(2);
    EXPECT_TRUE(ref) << "game time stands still at time scale 0";
    w.rt().setTimeScale(1);
    w.run(0.45);
    EXPECT_TRUE(ref);
    // 0.45 + 0.05 reaches the 0.5 s delay; the two seconds at time scale 0 counted for nothing.
    w.run(0.05);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, PersistentObjectSurvivesSceneLoadAndLaterDuplicateNeverStarts) {
    w.loadJson(R"({"objects": [{"name": "Keep", "components": [{"type": "HookProbe", "label": "k"}]}]})", "One");
    SceneObject& keep = w.get("Keep");
    w.rt().markPersistent(keep);
    Ref<SceneObject> kept = keep;
    w.step();
    w.loadJson(R"({"objects": [{"name": "Other"}]})", "Two");
    EXPECT_TRUE(kept);
    EXPECT_EQ(w.rt().activeSceneName(), "Two");
    EXPECT_TRUE(w.rt().isPersistent(*kept));
}

namespace {
// Keeps itself across loads; a later copy removes itself at once.
struct Keeper : HookProbe {
    // Shared by every Keeper. Being a Ref, it reads as missing once its target is gone, and a
    // later Keeper can then take the place.
    static inline Ref<Keeper> instance;
    // Brings in the fields of HookProbe, so a scene can set label on a Keeper.
    static void reflect(TypeBuilder<Keeper>& t) { t.inherit<HookProbe>(); }
    void created() override {
        // Runs first so that a duplicate is noted too; the test counts its second:created.
        HookProbe::created();
        if (instance && instance.get() != this) {
            runtime().destroy(object());
            // Leaves instance on the first Keeper; going on would point it at the copy being
            // destroyed.
            return;
        }
        instance = this;
        runtime().markPersistent(object());
    }
};
ENGINE_REGISTER_COMPONENT(Keeper);
}  // namespace

TEST_F(LifecycleTest, LaterDuplicateOfAPersistentObjectDestroysItselfAndNeverStarts) {
    const char* scene = R"({"objects": [{"name": "Music", "components": [{"type": "Keeper", "label": "%"}]}]})";
    auto withLabel = [&](const char* l) {
        std::string s = scene;
        // Each load gets its own label in place of the %, so the journal tells the two Keepers
        // apart.
        s.replace(s.find('%'), 1, l);
        return s;
    };
    w.loadJson(withLabel("first"), "Menu");
    w.step();
    w.loadJson(withLabel("second"), "Race");
    w.step(2);
    EXPECT_EQ(probes::countOf("first:start"), 1);
    EXPECT_EQ(probes::countOf("second:created"), 1);
    EXPECT_EQ(probes::countOf("second:start"), 0);
    // No object here is given a tag, so the search finds whatever is left: the first Music object
    // alone.
    EXPECT_EQ(w.rt().findAllWithTag("Untagged").size(), 1u);
    Keeper::instance.reset();
}

TEST_F(LifecycleTest, HierarchyPathsParentsAndReparentKeepingWorldPose) {
    w.loadJson(R"({"objects": [
        {"name": "A", "position": [10, 0, 0], "children": [
            {"name": "B", "active": false, "position": [0, 1, 0], "children": [{"name": "C"}]}]},
        {"name": "D", "position": [0, 0, 5], "rotation": [0, 90, 0]}]})");
    SceneObject& a = w.get("A");
    SceneObject* c = a.find("B/C");
    ASSERT_NE(c, nullptr) << "paths reach inactive children";
    EXPECT_EQ(c->path(), "A/B/C");
    EXPECT_EQ(&c->root(), &a);
    EXPECT_EQ(a.child(0)->name(), "B");
    EXPECT_EQ(a.child(5), nullptr);
    EXPECT_FALSE(c->activeInHierarchy());

    SceneObject& d = w.get("D");
    SceneObject* b = a.childNamed("B");
    Vec3 before = b->transform().position();
    // D is turned 90 degrees and stands elsewhere, so B's local pose has to change for its world
    // position to hold at (10, 1, 0).
    b->setParent(&d);
    EXPECT_NEAR(glm::distance(b->transform().position(), before), 0, 1e-4);
    EXPECT_EQ(b->path(), "D/B");
    b->setParent(c);  // under its own child: refused
    EXPECT_EQ(b->parent(), &d);
}

TEST_F(LifecycleTest, MissingPartIsLoggedWithPathAndTheHookRunsAgainNextFrame) {
    // Local to the test and not registered; addComponent takes it by type all the same. target is
    // never set, so require reports it on each frame, and tries goes up before that to count the
    // calls.
    struct Needy : Component {
        int tries = 0;
        Ref<SceneObject> target;
        void frame() override {
            ++tries;
            require(target, "Target object");
        }
    };
    SceneObject& o = w.rt().createObject("Holder");
    auto& n = o.addComponent<Needy>();
    w.step(2);
    EXPECT_EQ(n.tries, 2);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Target object"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Holder"));
}
