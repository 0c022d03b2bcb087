// What the game sees of the input verbs, and the runner's other steps, in-process with
// test-only components.
#include <gtest/gtest.h>

#include "InProcessScenario.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

using app_tests::InProcessScenario;
using engine::Json;

namespace app_probes {

// Counts what engine::Input reports each frame; the fields are read back through the
// scenario's field read.
class InputProbe : public engine::Behaviour {
public:
    int frames = 0;
    // Presses, held frames and releases are counted apart, so a test can tell a press that lasted
    // one frame from one that repeats or sticks.
    int submitDowns = 0, submitHeldFrames = 0, submitUps = 0;
    int zDowns = 0;
    int pointerDowns = 0, pointerUps = 0, pointerHeldFrames = 0;
    engine::Vec2 pointer{0, 0};
    // Horizontal is sampled raw and vertical smoothed, so a single axis step can show both
    // behaviours.
    float horizontalRaw = 0, vertical = 0;

    // The strings are the names that scenario steps use, so a renamed entry must also change in
    // the tests' field() calls.
    static void reflect(engine::TypeBuilder<InputProbe>& t) {
        t.field("frames", &InputProbe::frames);
        t.field("submitDowns", &InputProbe::submitDowns);
        t.field("submitHeldFrames", &InputProbe::submitHeldFrames);
        t.field("submitUps", &InputProbe::submitUps);
        t.field("zDowns", &InputProbe::zDowns);
        t.field("pointerDowns", &InputProbe::pointerDowns);
        t.field("pointerUps", &InputProbe::pointerUps);
        t.field("pointerHeldFrames", &InputProbe::pointerHeldFrames);
        t.field("pointer", &InputProbe::pointer);
        t.field("horizontalRaw", &InputProbe::horizontalRaw);
        t.field("vertical", &InputProbe::vertical);
        // Lets the "call" and "message" steps reach Add by name.
        t.method("Add", &InputProbe::Add);
    }
    // Each true report adds 1 to its counter, so the counters cover the whole run. The pointer
    // position and the axes are overwritten instead and show the latest frame only.
    void frame() override {
        auto* in = runtime().service<engine::Input>();
        ++frames;
        submitDowns += in->buttonDown("Submit");
        submitHeldFrames += in->button("Submit");
        submitUps += in->buttonUp("Submit");
        zDowns += in->keyDown("Z");
        pointerDowns += in->pointerDown();
        pointerUps += in->pointerUp();
        pointerHeldFrames += in->pointerHeld();
        pointer = in->pointerPosition();
        horizontalRaw = in->axisRaw("Horizontal");
        vertical = in->axis("Vertical");
    }
    // Called by name with an int argument.
    void Add(int n) { frames += n; }
};
// Registration is what lets the scene JSON create the component from its type name.
ENGINE_REGISTER_COMPONENT(InputProbe);

// Counts the pointer events its object's collider hears, with the frame of each.
class TapProbe : public engine::Behaviour {
public:
    int downs = 0, ups = 0, clicks = 0;
    // Stays -1 until the event arrives, so a missing event can't be mistaken for one on an early
    // frame.
    int downFrame = -1, upFrame = -1;

    static void reflect(engine::TypeBuilder<TapProbe>& t) {
        t.field("downs", &TapProbe::downs);
        t.field("ups", &TapProbe::ups);
        t.field("clicks", &TapProbe::clicks);
        t.field("downFrame", &TapProbe::downFrame);
        t.field("upFrame", &TapProbe::upFrame);
    }
    void pointerDown() override {
        ++downs;
        // A later press overwrites the frame, while downs keeps counting.
        downFrame = static_cast<int>(runtime().time().frameCount);
    }
    void pointerUp() override {
        ++ups;
        upFrame = static_cast<int>(runtime().time().frameCount);
    }
    void pointerUpAsButton() override { ++clicks; }
};
ENGINE_REGISTER_COMPONENT(TapProbe);

}  // namespace app_probes

namespace {

const char* kProbeScene = R"({"objects": [{"name": "Probe", "components": [{"type": "InputProbe"}]}]})";

// {"field": ...} of a probe's field.
Json field(const std::string& name, const std::string& object = "Probe", const std::string& type = "InputProbe") {
    // Nested name and value pairs turn into JSON objects: field("frames") becomes {"field":
    // {"object": "Probe", "component": "InputProbe", "field": "frames"}}.
    return {{"field", {{"object", object}, {"component", type}, {"field", name}}}};
}
// The values come back in the order of reads, which is why the tests compare them with plain
// arrays.
Json read(const std::string& label, Json reads) { return {{"read", std::move(reads)}, {"label", label}}; }
std::string scenario(Json steps) { return Json{{"steps", std::move(steps)}}.dump(); }

}  // namespace

TEST(ScenarioInputEffects, ButtonAndKeyAreDownForTheOneFrameTheStepRuns) {
    InProcessScenario s(kProbeScene);
    ASSERT_EQ(s.run(scenario({
                  {{"button", "Submit"}},
                  read("down", {field("frames"), field("submitDowns"), field("submitHeldFrames"), field("submitUps")}),
                  {{"frames", 1}},
                  read("after", {field("submitDowns"), field("submitHeldFrames"), field("submitUps")}),
                  {{"key", "Z"}},
                  {{"frames", 3}},
                  read("key", {field("zDowns")}),
              })),
              0);
    // The button step runs one frame by itself: 1 frame, 1 press, 1 held frame and no release yet.
    EXPECT_EQ(s.values("down"), Json::array({1, 1, 1, 0}));
    // The next frame brings the release, and the held count stays at 1.
    EXPECT_EQ(s.values("after"), Json::array({1, 1, 1}));
    // Three more frames pass after the key step, and the press is still counted once.
    EXPECT_EQ(s.values("key"), Json::array({1}));
}

TEST(ScenarioInputEffects, PointerAndAxisHoldUntilChanged) {
    InProcessScenario s(kProbeScene);
    ASSERT_EQ(s.run(scenario({
                  {{"pointer", {{"x", 100}, {"y", 200}, {"held", true}}}},
                  {{"axis", {{"Horizontal", -1}, {"Vertical", 1}}}},
                  {{"frames", 3}},
                  read("held", {field("pointerDowns"), field("pointerHeldFrames"), field("pointer"),
                                field("horizontalRaw"), field("vertical")}),
                  {{"pointer", {{"x", 100}, {"y", 200}}}},
                  {{"run", 1}},
                  read("released",
                       {field("pointerUps"), field("pointerHeldFrames"), field("horizontalRaw"), field("vertical")}),
              })),
              0);
    Json held = s.values("held");
    // Stops the test before the indexing below if the read returned a different number of values.
    ASSERT_EQ(held.size(), 5u);
    EXPECT_EQ(held[0], 1);
    EXPECT_EQ(held[1], 3);
    EXPECT_EQ(held[2], Json::array({100.0, 200.0}));
    EXPECT_EQ(held[3], -1.0) << "raw axes take the value at once";
    // Three frames of 1/60 s at that speed give 3 * 3 / 60 = 0.15. The tolerance absorbs float
    // rounding.
    EXPECT_NEAR(held[4].get<double>(), 0.15, 1e-6) << "smoothed axes move 3 units a second";
    // Leaving out "held" releases the pointer, so there is one release and the held count stays at
    // 3. No step touched the axes: horizontal is still -1, and vertical, which could gain 3 in
    // that second, stops at 1.
    EXPECT_EQ(s.values("released"), Json::array({1, 3, -1.0, 1.0}));
}

TEST(ScenarioInputEffects, CallConvertsItsArgumentForTheMethod) {
    InProcessScenario s(kProbeScene);
    ASSERT_EQ(s.run(scenario({
                  {{"call", {{"object", "Probe"}, {"component", "InputProbe"}, {"method", "Add"}, {"arg", 41.9}}}},
                  {{"message", {{"object", "Probe"}, {"name", "Add"}, {"arg", 1}}}},
                  read("added", {field("frames")}),
              })),
              0);
    // The call adds 41 and the message adds 1. The sum also shows that neither step runs a frame,
    // since frame() would have raised the same counter.
    EXPECT_EQ(s.values("added"), Json::array({42})) << "41.9 truncates to 41 for an int parameter";
}

TEST(ScenarioInputEffects, PersistentObjectsAreFoundByPathAfterALoad) {
    InProcessScenario s(kProbeScene);
    // The scene is loaded by hand first, so that Keeper can be created and marked before the
    // scenario starts.
    ASSERT_TRUE(s.rt().loadSceneNow(InProcessScenario::kScene));
    engine::SceneObject& keeper = s.rt().createObject("Keeper");
    // The inactive child separates the two reads: it must be found by path, yet report that it is
    // not active. Only its parent is marked persistent.
    s.rt().createObject("Child", &keeper).setActive(false);
    s.rt().markPersistent(keeper);
    ASSERT_EQ(s.run(scenario(
                  {read("kept", {{{"exists", "Keeper/Child"}}, {{"active", "Keeper/Child"}}, {{"exists", "Probe"}}})})),
              0);
    EXPECT_EQ(s.values("kept"), Json::array({true, false, true}));
}

TEST(ScenarioInputEffects, TapGoesDownOverTheColliderForOneFrameThenUp) {
    InProcessScenario s(R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Target", "position": [2, 1, 0], "components": [{"type": "BoxCollider"}, {"type": "TapProbe"}]},
        {"name": "Back", "position": [-2, 0, 5],
         "components": [{"type": "BoxCollider", "size": [3, 3, 1]}, {"type": "TapProbe"}]},
        {"name": "Shield", "position": [-2, 0, 2],
         "components": [{"type": "BoxCollider", "size": [3, 3, 1]}, {"type": "TapProbe"}]}]})");
    // Puts the object first and fixes the type to TapProbe, unlike field(), which takes the field
    // name first.
    auto probe = [](const std::string& object, const std::string& name) { return field(name, object, "TapProbe"); };
    ASSERT_EQ(s.run(scenario({
                  {{"frames", 1}},
                  {{"tap", "Target"}},
                  {{"tap", "Back"}},
                  read("target", {probe("Target", "downs"), probe("Target", "ups"), probe("Target", "clicks"),
                                  probe("Target", "downFrame"), probe("Target", "upFrame")}),
                  read("shielded", {probe("Back", "downs"), probe("Shield", "downs"), probe("Shield", "clicks")}),
              })),
              0);
    // One frame runs before the tap, so the press falls on frame 2 and the release on frame 3.
    EXPECT_EQ(s.values("target"), Json::array({1, 1, 1, 2, 3}));
    // The line from the camera at z -10 to Back at (-2, 0, 5) crosses z 2 at x -1.6. Shield spans
    // x -3.5 to -0.5 there, so it is hit first.
    EXPECT_EQ(s.values("shielded"), Json::array({0, 1, 1}))
        << "a tap is a real pointer press: a nearer collider takes it";
}
