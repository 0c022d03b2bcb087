/*
 * Plays the part of the player by clicking buttons, tapping colliders and writing to the engine's
 * input service. checkVerb settles the shape of the argument, so run and its helpers convert
 * values without testing them again. The verbs differ in how they treat time: tap, button and key
 * step frames themselves and return once those have run, while press clicks directly and the
 * remaining verbs set input state without stepping. Errors at run time concern the game instead,
 * such as a missing object, component or service.
 */
#include "app/scenario/ScenarioInput.hpp"

#include <fmt/format.h>

#include <vector>

#include "app/FrameDriver.hpp"
#include "app/PathResolver.hpp"
#include "app/scenario/TouchPhaseNames.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/JsonNumber.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

// Why one entry of a touches list is malformed.
std::optional<std::string> checkTouch(const Json& t, size_t index) {
    const std::string where = fmt::format("touches: touch {}", index + 1);
    // The contains tests must come first, because indexing a const Json by a missing key is
    // undefined.
    if (!t.is_object() || !t.contains("x") || !t.contains("y") || !engine::finiteFloat(t["x"]) ||
        !engine::finiteFloat(t["y"]))
        return where + " needs {\"x\": X, \"y\": Y} in pixels, and may add \"id\" and \"phase\"";
    for (auto it = t.begin(); it != t.end(); ++it)
        if (it.key() != "x" && it.key() != "y" && it.key() != "id" && it.key() != "phase")
            return fmt::format("{} has an unknown key \"{}\"", where, it.key());
    // touches later reads the id as an int, so fractions and text have to be refused here.
    if (t.contains("id") && !engine::intValue(t["id"])) return where + ": \"id\" needs a whole number";
    // The name must resolve to a phase here, because touches dereferences the result of
    // touchPhaseOf without looking.
    if (t.contains("phase") && (!t["phase"].is_string() || !touchPhaseOf(t["phase"].get<std::string>())))
        return where + ": \"phase\" is one of Began, Moved, Stationary, Ended, Canceled";
    return std::nullopt;
}

}  // namespace

const ScenarioNames& ScenarioInput::names() {
    // No verb here lists companions, so the catalogue refuses any second key beside them; options
    // such as "held" go inside the argument.
    static const ScenarioNames n{{{"press", {}},
                                  {"tap", {}},
                                  {"pointer", {}},
                                  {"axis", {}},
                                  {"button", {}},
                                  {"key", {}},
                                  {"mobile", {}},
                                  {"touches", {}}},
                                 &checkVerb,
                                 {},
                                 nullptr};
    return n;
}

// Relies on the verb being a key of the step, which the catalogue ensures by taking the verb from
// the step itself.
std::optional<std::string> ScenarioInput::checkVerb(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    if (verb == "press" || verb == "tap") {
        if (!arg.is_string() || arg.get<std::string>().empty()) return verb + " needs the path of an object";
        return std::nullopt;
    }
    if (verb == "button" || verb == "key") {
        if (!arg.is_string() || arg.get<std::string>().empty()) return verb + " needs a name, such as \"Submit\"";
        return std::nullopt;
    }
    if (verb == "pointer") {
        if (!arg.is_object() || !arg.contains("x") || !arg.contains("y") || !engine::finiteFloat(arg["x"]) ||
            !engine::finiteFloat(arg["y"]))
            return "pointer needs {\"x\": X, \"y\": Y} in pixels, and may add \"held\": true";
        for (auto it = arg.begin(); it != arg.end(); ++it)
            if (it.key() != "x" && it.key() != "y" && it.key() != "held")
                return fmt::format("pointer has an unknown key \"{}\"", it.key());
        if (arg.contains("held") && !arg["held"].is_boolean()) return "pointer: \"held\" is true or false";
        return std::nullopt;
    }
    if (verb == "axis") {
        // An empty object is refused because it would set no axis at all.
        if (!arg.is_object() || arg.empty())
            return "axis needs an object of axis names and values, such as {\"Horizontal\": -1}";
        for (auto it = arg.begin(); it != arg.end(); ++it)
            if (!engine::finiteFloat(it.value()))
                return fmt::format("axis: \"{}\" needs a number from -1 to 1", it.key());
        return std::nullopt;
    }
    if (verb == "mobile") {
        if (!arg.is_boolean()) return "mobile is true or false";
        return std::nullopt;
    }
    if (verb == "touches") {
        // Unlike axis, an empty argument is meaningful here: [] passes the check and clears the
        // touches.
        if (!arg.is_array()) return "touches needs a list of touches, such as [{\"x\": 10, \"y\": 20}] ([] for none)";
        // The first malformed touch ends the check, and its message counts from 1.
        for (size_t i = 0; i < arg.size(); ++i)
            if (auto e = checkTouch(arg[i], i)) return e;
        return std::nullopt;
    }
    return "unknown verb \"" + verb + "\"";
}

// Null when the game has no input service. run and tap test for that; touches relies on run having
// done so.
engine::Input* ScenarioInput::input() const { return c_.frames.runtime().service<engine::Input>(); }

std::optional<std::string> ScenarioInput::run(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    // press and tap branch off before the service is looked up: press needs no input service, and
    // tap tests for one after its errors about the object and camera.
    if (verb == "press") return press(arg.get<std::string>());
    if (verb == "tap") return tap(arg.get<std::string>());
    engine::Input* in = input();
    if (!in) return "the game has no input service";
    if (verb == "pointer") {
        // An absent "held" counts as false, so {"x": 5, "y": 5} after a held pointer also releases
        // it.
        in->setPointer(engine::Vec2(arg["x"].get<float>(), arg["y"].get<float>()), arg.value("held", false));
    } else if (verb == "axis") {
        // Just the axes named in the step are written; the others are left as they were.
        for (auto it = arg.begin(); it != arg.end(); ++it) in->setAxis(it.key(), it.value().get<float>());
    } else if (verb == "button" || verb == "key") {
        // Both verbs feed the same call, so a key is pressed by its name just as a button is. The
        // frame is stepped at once so that the press takes effect before the next scenario step.
        in->pressButton(arg.get<std::string>());
        c_.frames.step(1);
    } else if (verb == "mobile") {
        in->setMobilePlatform(arg.get<bool>());
    } else if (verb == "touches") {
        return touches(arg);
    } else {
        return "unknown verb \"" + verb + "\"";
    }
    return std::nullopt;
}

std::optional<std::string> ScenarioInput::touches(const Json& arg) {
    std::vector<engine::Touch> list;
    for (size_t i = 0; i < arg.size(); ++i) {
        const Json& t = arg[i];
        engine::Touch touch;
        // The default is the zero-based place in the list: a second touch without an id gets 1.
        touch.fingerId = t.value("id", static_cast<int>(i));
        touch.position = engine::Vec2(t["x"].get<float>(), t["y"].get<float>());
        // The dereference is sound because checkTouch refused names without a phase, and "Began"
        // fills in when none is given.
        touch.phase = *touchPhaseOf(t.value("phase", std::string("Began")));
        list.push_back(touch);
    }
    // Hands over the complete list for this step, not an addition to the last one, so a finger
    // that stays down must be listed again.
    input()->setTouches(std::move(list));
    return std::nullopt;
}

// Goes straight to the Button component, without pointer, camera or picking, so neither the
// button's place on screen nor anything drawn over it matters. To test what a pointer would hit,
// use tap, which needs a collider.
std::optional<std::string> ScenarioInput::press(const std::string& path) {
    engine::SceneObject* o = c_.paths.resolve(path);
    if (!o) return fmt::format("no object at \"{}\"", path);
    auto* button = o->getComponent<engine::Button>();
    if (!button) return fmt::format("\"{}\" has no Button", path);
    // A player can't press what isn't showing; a shown button that is not interactable
    // takes the press and does nothing, as it would for a player.
    if (!button->isActiveAndEnabled()) return fmt::format("the button \"{}\" is not active", path);
    // No frame is stepped: whatever the click leaves for a later frame waits until a following
    // step runs one.
    button->click();
    return std::nullopt;
}

// Everything that can fail is tested before the pointer is touched, so a tap that returns an error
// has neither moved the pointer nor stepped a frame.
std::optional<std::string> ScenarioInput::tap(const std::string& path) {
    engine::SceneObject* o = c_.paths.resolve(path);
    if (!o) return fmt::format("no object at \"{}\"", path);
    auto* collider = o->getComponent<engine::Collider>();
    if (!collider) return fmt::format("\"{}\" has no collider", path);
    if (!collider->isActiveAndEnabled()) return fmt::format("the collider of \"{}\" is not active", path);
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return "there is no main camera (an enabled Camera on an active object tagged \"MainCamera\")";
    engine::Input* in = input();
    if (!in) return "the game has no input service";

    // The middle of the collider's box, where the main camera shows it.
    const engine::Vec3 p = camera->worldToScreenPoint(collider->bounds().center());
    // Depth has to be tested first, since a point at or behind the camera has no meaningful screen
    // position to compare with the edges.
    if (p.z <= 0) return fmt::format("\"{}\" is behind the main camera", path);
    const auto* screen = c_.frames.runtime().service<engine::Screen>();
    // Without a screen service there is no size to compare with, and the tap goes ahead. The edges
    // count as on screen: on a width of 800, x = 800 passes and 801 is refused.
    if (screen &&
        (p.x < 0 || p.y < 0 || p.x > static_cast<float>(screen->width()) || p.y > static_cast<float>(screen->height())))
        return fmt::format("\"{}\" is off screen at ({:.0f}, {:.0f})", path, p.x, p.y);

    const engine::Vec2 point(p.x, p.y);
    // A frame must run between down and up. Without it the second setPointer would replace the
    // first before any frame had seen the pointer held.
    in->setPointer(point, true);
    c_.frames.step(1);
    // Released at the same point, so the pointer does not move between down and up. It stays there
    // afterwards, until another step moves it.
    in->setPointer(point, false);
    // Lets the game see the release before the next scenario step, so a tap costs two frames in
    // all.
    c_.frames.step(1);
    return std::nullopt;
}

}  // namespace quorvath_app
