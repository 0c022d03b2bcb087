/*
 * Moves, turns and switches scene objects on behalf of scenario steps. checkVerb examines a step
 * without needing the scene, and run later hands the same argument to place or setActive, which
 * read its keys without testing their types again. Whether the path names an object is only known
 * at run time, so that failure is reported there. An empty optional means success throughout, and
 * a string is the error message.
 */
#include "app/scenario/ScenarioPlacement.hpp"

#include <fmt/format.h>

#include <set>

#include "app/PathResolver.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/JsonNumber.hpp"
#include "engine/object/SceneObject.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

// The size test is what lets toVec3 index 0 to 2 unchecked: [1, 2] is refused here before it can
// be converted.
bool isVec3(const Json& j) {
    if (!j.is_array() || j.size() != 3) return false;
    for (auto& v : j)
        if (!engine::finiteFloat(v)) return false;
    return true;
}

engine::Vec3 toVec3(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

// Needs an object, because it.key() throws when iterating over anything else; checkVerb tests that
// first.
std::optional<std::string> unknownKey(const Json& arg, const std::string& verb, const std::set<std::string>& keys) {
    for (auto it = arg.begin(); it != arg.end(); ++it)
        if (!keys.count(it.key())) return fmt::format("{} has an unknown key \"{}\"", verb, it.key());
    return std::nullopt;
}

}  // namespace

const ScenarioNames& ScenarioPlacement::names() {
    static const ScenarioNames n{{{"place", {}}, {"setActive", {}}}, &checkVerb, {}, nullptr};
    return n;
}

// The step must hold a key equal to verb, since a const Json may not be indexed with a missing
// one.
std::optional<std::string> ScenarioPlacement::checkVerb(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    if (!arg.is_object()) return verb + " needs an object";
    if (!arg.contains("object") || !arg["object"].is_string()) return verb + " needs \"object\" (a string)";
    if (verb == "place") {
        if (auto e = unknownKey(arg, verb, {"object", "position", "rotation", "local"})) return e;
        // An argument with only "object", or with just "local" beside it, would change nothing, so
        // it is refused.
        if (!arg.contains("position") && !arg.contains("rotation"))
            return "place needs \"position\" or \"rotation\" (or both)";
        for (const char* k : {"position", "rotation"})
            if (arg.contains(k) && !isVec3(arg[k])) return fmt::format("place: \"{}\" needs [x, y, z] (numbers)", k);
        if (arg.contains("local") && !arg["local"].is_boolean()) return "place: \"local\" is true or false";
        return std::nullopt;
    }
    if (verb == "setActive") {
        if (auto e = unknownKey(arg, verb, {"object", "active"})) return e;
        if (!arg.contains("active") || !arg["active"].is_boolean()) return "setActive needs \"active\": true or false";
        return std::nullopt;
    }
    return "unknown verb \"" + verb + "\"";
}

std::optional<std::string> ScenarioPlacement::run(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    if (verb == "place") return place(arg);
    if (verb == "setActive") return setActive(arg);
    return "unknown verb \"" + verb + "\"";
}

std::optional<std::string> ScenarioPlacement::place(const Json& arg) {
    const std::string path = arg["object"].get<std::string>();
    engine::SceneObject* o = c_.paths.resolve(path);
    if (!o) return fmt::format("no object at \"{}\"", path);
    engine::Transform& t = o->transform();
    // The flag covers both values of the step, so a local position cannot be mixed with a world
    // rotation; that takes two steps. A key left out leaves that part of the transform unset by
    // this step.
    const bool local = arg.value("local", false);
    if (arg.contains("position")) {
        if (local) t.setLocalPosition(toVec3(arg["position"]));
        else t.setPosition(toVec3(arg["position"]));
    }
    if (arg.contains("rotation")) {
        if (local) t.setLocalEulerAngles(toVec3(arg["rotation"]));
        else t.setEulerAngles(toVec3(arg["rotation"]));
    }
    return std::nullopt;
}

std::optional<std::string> ScenarioPlacement::setActive(const Json& arg) {
    const std::string path = arg["object"].get<std::string>();
    engine::SceneObject* o = c_.paths.resolve(path);
    if (!o) return fmt::format("no object at \"{}\"", path);
    o->setActive(arg["active"].get<bool>());
    return std::nullopt;
}

}  // namespace quorvath_app
