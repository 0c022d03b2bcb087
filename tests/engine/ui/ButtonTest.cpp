// Buttons: calls bound in scene data, run-time listeners, and when a click is ignored; and
// the same calls bound to an object being shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/FieldCodec.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/ActivationCalls.hpp"
#include "engine/ui/Button.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// One list shared by the target's methods and the listeners, so a single comparison checks both
// the arguments and the order. It outlives each test, which is why the fixture clears it in SetUp.
std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

// Stands in for a game controller whose methods buttons call.
class ButtonTestTarget : public Behaviour {
public:
    // The names given here are the ones scene data can call; a binding to another name, such as
    // "Resume" in a later test, finds no method.
    static void reflect(TypeBuilder<ButtonTestTarget>& t) {
        t.method("Pause", &ButtonTestTarget::Pause);
        t.method("Score", &ButtonTestTarget::Score);
        t.method("Speed", &ButtonTestTarget::Speed);
        t.method("Open", &ButtonTestTarget::Open);
        t.method("Ping", &ButtonTestTarget::Ping);
    }
    void Pause(bool showMenu) { calls().push_back(std::string("Pause:") + (showMenu ? "true" : "false")); }
    void Score(int v) { calls().push_back("Score:" + std::to_string(v)); }
    // std::to_string prints a float with six decimals, so 1.5 is recorded as "Speed:1.500000".
    void Speed(float v) { calls().push_back("Speed:" + std::to_string(v)); }
    void Open(std::string url) { calls().push_back("Open:" + url); }
    void Ping() { calls().push_back("Ping"); }
};
}  // namespace

// Makes the type known by name, so that the scene data below can create it with "type":
// "ButtonTestTarget".
ENGINE_REGISTER_COMPONENT(ButtonTestTarget);

namespace {
// Builds a scene with the Controller as a root object and the button at Canvas/Panel/PauseButton.
// The bindings text is pasted in as it is, so it must be a complete JSON array, "[]" for none.
std::string sceneWithBindings(const std::string& bindings, bool interactable = true) {
    return R"({"objects": [
        {"name": "Controller", "components": [{"type": "ButtonTestTarget"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
            {"name": "Panel", "children": [{"name": "PauseButton", "components": [
                {"type": "RectTransform"},
                {"type": "Button", "interactable": )" +
           std::string(interactable ? "true" : "false") + R"(, "onClick": )" + bindings + R"(}]}]}]}]})";
}

const std::string kPauseTrue =
    R"([{"target": "Controller", "component": "ButtonTestTarget", "method": "Pause", "argument": "bool", "value": true}])";

struct ButtonTest : ::testing::Test {
    TestWorld w;
    void SetUp() override { calls().clear(); }
    // Looks the button up anew on each call and dereferences the result unchecked, so a test has
    // to load its scene first.
    Button& button() { return *w.get("Canvas/Panel/PauseButton").getComponent<Button>(); }
};
}  // namespace

TEST_F(ButtonTest, BoundPauseWithTrueIsCalledWithTrue) {
    w.loadJson(sceneWithBindings(kPauseTrue));
    EXPECT_TRUE(button().click());
    EXPECT_EQ(calls(), (std::vector<std::string>{"Pause:true"}));
}

// Calls bound in data run first, then the listeners in the order they were added.
TEST_F(ButtonTest, RuntimeListenerRunsAfterTheBoundCall) {
    w.loadJson(sceneWithBindings(kPauseTrue));
    button().onClick([] { calls().push_back("listener 1"); });
    button().onClick([] { calls().push_back("listener 2"); });
    button().click();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Pause:true", "listener 1", "listener 2"}));
}

TEST_F(ButtonTest, NotInteractableButtonDoesNothing) {
    w.loadJson(sceneWithBindings(kPauseTrue, false));
    button().onClick([] { calls().push_back("listener"); });
    EXPECT_FALSE(button().click());
    EXPECT_TRUE(calls().empty());
    button().interactable = true;
    EXPECT_TRUE(button().click());
    // Two entries: the bound call and the listener. The refused click before left neither behind.
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(ButtonTest, InactiveOrDisabledButtonDoesNothing) {
    w.loadJson(sceneWithBindings(kPauseTrue));
    // The button's own active flag is not touched; switching off its parent is enough to make it
    // ignore clicks.
    w.get("Canvas/Panel").setActive(false);
    EXPECT_FALSE(button().click());
    // Switched on again first, so that the next refusal can only come from the disabled component.
    w.get("Canvas/Panel").setActive(true);
    button().setEnabled(false);
    EXPECT_FALSE(button().click());
    // Checked once at the end, which covers both refused clicks.
    EXPECT_TRUE(calls().empty());
}

TEST_F(ButtonTest, EveryArgumentKindReachesTheMethod) {
    // The last two bindings leave "argument" out: Ping takes none, and Pause gets its false from
    // "value" alone.
    w.loadJson(sceneWithBindings(R"([
        {"target": "Controller", "component": "ButtonTestTarget", "method": "Score", "argument": "int", "value": 250},
        {"target": "Controller", "component": "ButtonTestTarget", "method": "Speed", "argument": "float", "value": 1.5},
        {"target": "Controller", "component": "ButtonTestTarget", "method": "Open", "argument": "string", "value": "https://example.com"},
        {"target": "Controller", "component": "ButtonTestTarget", "method": "Ping"},
        {"target": "Controller", "component": "ButtonTestTarget", "method": "Pause", "value": false}])"));
    button().click();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Score:250", "Speed:1.500000", "Open:https://example.com", "Ping",
                                                 "Pause:false"}));
}

TEST_F(ButtonTest, BindingCanSwitchAnObjectOff) {
    // "SceneObject" as the component addresses the target object itself. The button sits below the
    // panel it switches off, so its own object goes inactive in the middle of the click.
    w.loadJson(sceneWithBindings(
        R"([{"target": "Canvas/Panel", "component": "SceneObject", "method": "SetActive", "argument": "bool", "value": false}])"));
    button().click();
    EXPECT_FALSE(w.get("Canvas/Panel").activeSelf());
}

TEST_F(ButtonTest, MissingMethodComponentOrTargetIsLoggedWithTheButtonAndTheOthersStillRun) {
    // Four bindings fail in different ways: an unregistered method, an unknown component, an
    // object without the component, and no target at all. The fifth is valid and comes last, so
    // its "Ping" shows that the failures stopped nothing.
    w.loadJson(sceneWithBindings(R"([
        {"target": "Controller", "component": "ButtonTestTarget", "method": "Resume"},
        {"target": "Controller", "component": "Garage", "method": "Open"},
        {"target": "Canvas", "component": "ButtonTestTarget", "method": "Ping"},
        {"target": null, "component": "ButtonTestTarget", "method": "Unpause"},
        {"target": "Controller", "component": "ButtonTestTarget", "method": "Ping"}])"));
    button().click();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(w.log().count(LogLevel::Error), 4);
    // The "Ping" looked for here comes from the third binding, whose target Canvas has no
    // ButtonTestTarget.
    for (const char* method : {"Resume", "Open", "Ping", "Unpause"})
        EXPECT_TRUE(w.log().contains(LogLevel::Error, std::string("\"") + method + "\"")) << method;
    // Each error line must carry the path of the button, since the method name alone wouldn't tell
    // a scene author where the bad binding is.
    for (auto& l : w.log().lines()) {
        if (l.level != LogLevel::Error) continue;
        EXPECT_NE(l.text.find("Canvas/Panel/PauseButton"), std::string::npos) << l.text;
    }
}

TEST_F(ButtonTest, RemovedListenerNoLongerRuns) {
    // No bound calls, so only the listeners count.
    w.loadJson(sceneWithBindings("[]"));
    int a = 0, b = 0;
    const int ida = button().onClick([&] { ++a; });
    button().onClick([&] { ++b; });
    button().click();
    EXPECT_TRUE(button().removeListener(ida));
    // The id is used up by the first removal, and a second one reports false.
    EXPECT_FALSE(button().removeListener(ida));
    button().click();
    EXPECT_EQ(a, 1);
    // The second listener ran on both clicks, which shows that removing the first left it in
    // place.
    EXPECT_EQ(b, 2);
    button().removeAllListeners();
    button().click();
    EXPECT_EQ(b, 2);
}

TEST_F(ButtonTest, ListenerThatClicksItsOwnButtonDoesNotRecurse) {
    w.loadJson(sceneWithBindings("[]"));
    int n = 0;
    // The inner click arrives while the outer one is still running. It is refused with a warning
    // that names the button; otherwise the listener would call itself without end.
    button().onClick([&] {
        ++n;
        button().click();
    });
    button().click();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(w.log().contains(LogLevel::Warning, "PauseButton"));
}

TEST_F(ButtonTest, CopyOfATemplateCallsIntoItsOwnTree) {
    // The binding's target "Popup" is the root of the template itself. In a copy it has to mean
    // the copy's root, or a click would switch off the template.
    w.rt().resources().addJson("Ui/Popup", Json::parse(R"({"kind": "template", "object": {
        "name": "Popup", "components": [{"type": "ButtonTestTarget"}], "children": [
        {"name": "Close", "components": [{"type": "Button", "onClick": [
            {"target": "Popup", "component": "SceneObject", "method": "SetActive", "value": false}]}]}]}})"));
    SceneObject* t = w.rt().resources().loadTemplate("Ui/Popup");
    ASSERT_NE(t, nullptr);
    // Remembered instead of assumed, so the last check holds whether templates are kept active or
    // inactive.
    const bool templateActive = t->activeSelf();
    SceneObject& copy = w.rt().instantiate(*t);
    // An inactive button ignores clicks, so the copy is switched on before its Close button is
    // used.
    copy.setActive(true);
    ASSERT_TRUE(copy.activeSelf());
    copy.find("Close")->getComponent<Button>()->click();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(t->activeSelf(), templateActive) << "the template itself is left alone";
}

TEST_F(ButtonTest, BadBindingDataIsReportedAtLoad) {
    // A binding with one mistake, and a piece of text the error for it must contain.
    struct Case {
        const char* binding;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"target": "Controller", "component": "ButtonTestTarget", "method": "Pause", "argument": "boolean"})",
         "boolean"},
        {R"({"target": "Controller", "component": "ButtonTestTarget", "method": "Score", "argument": "int", "value": "ten"})",
         "expected an integer"},
        {R"({"target": "Controller", "component": "ButtonTestTarget"})", "needs a method"},
        {R"({"target": "Nowhere", "component": "ButtonTestTarget", "method": "Ping"})", "Nowhere"},
        {R"({"target": "Controller", "component": "ButtonTestTarget", "method": "Ping", "arg": 1})", "unknown key"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a line from an earlier binding can't satisfy the checks.
        w.log().clear();
        w.rt().loadSceneFromJson("Bad", Json::parse(sceneWithBindings(std::string("[") + c.binding + "]")));
        EXPECT_TRUE(w.log().contains(LogLevel::Error, c.fragment)) << c.binding;
        // The message also has to say which field and which entry is wrong; each case has a single
        // binding, hence index 0.
        EXPECT_TRUE(w.log().contains(LogLevel::Error, "Button.onClick[0]")) << c.binding;
    }
}

TEST_F(ButtonTest, BindingsSaveInTheFormTheyLoad) {
    w.loadJson(sceneWithBindings(kPauseTrue));
    const FieldInfo* f = button().type().field("onClick");
    ASSERT_NE(f, nullptr);
    // Compared as parsed Json, so spacing doesn't matter, but the target must be saved as its path
    // again and the argument kind and value must be kept.
    EXPECT_EQ(f->save(&button()), Json::parse(kPauseTrue));
}

namespace {
// The calls sit on Stand, a child of View, so that the test can hide and show it through its
// parent.
const char* kShownScene = R"({"objects": [
    {"name": "Controller", "components": [{"type": "ButtonTestTarget"}]},
    {"name": "View", "children": [{"name": "Stand", "components": [{"type": "ActivationCalls", "onEnable": [
        {"target": "Controller", "component": "ButtonTestTarget", "method": "Ping"},
        {"target": "Controller", "component": "ButtonTestTarget", "method": "Score", "value": 3}]}]}]}]})";
}  // namespace

TEST_F(ButtonTest, ActivationCallsRunInOrderAtTheFirstActivationAndEachTimeTheObjectIsShownAgain) {
    w.loadJson(kShownScene);
    w.step(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Ping", "Score:3"}));
    // Emptied before each phase, so every check sees only the calls made since then.
    calls().clear();
    w.get("View").setActive(false);
    w.step(1);
    EXPECT_TRUE(calls().empty()) << "hiding calls nothing";
    w.get("View").setActive(true);
    w.step(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Ping", "Score:3"})) << "shown again through its parent";

    // A call whose target lacks the component fails alone, with an error line.
    calls().clear();
    auto* component = w.get("View/Stand").getComponent<ActivationCalls>();
    ButtonBinding broken;
    broken.target = &w.get("View");
    broken.component = "ButtonTestTarget";
    broken.method = "Ping";
    // Put in front of the two working bindings, so their calls afterwards prove that the failure
    // didn't end the run.
    component->bindings.insert(component->bindings.begin(), broken);
    // Switching the component itself off and on runs the calls too, and at once: no step is needed
    // before the check.
    component->setEnabled(false);
    component->setEnabled(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Ping", "Score:3"})) << "switched back on";
    // The log was not cleared, so a count of 1 also shows that the earlier activations logged no
    // error.
    EXPECT_EQ(w.log().count(LogLevel::Error), 1);
    EXPECT_TRUE(w.log().contains(LogLevel::Error,
                                 "Calls on showing \"View/Stand\": \"View\" has no ButtonTestTarget to call \"Ping\""));
}
