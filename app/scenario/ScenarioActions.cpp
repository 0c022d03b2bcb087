/*
 * Checks and carries out the scenario verbs that change game state without stepping frames. The
 * work is in two stages: checkVerb tests the shape of a step's argument, and run then hands that
 * argument to the verb's own method, which reads its keys without testing them again. A step must
 * therefore pass checkVerb before it reaches run. What only the live game can tell, such as
 * whether an object, method or field exists, is found out in the second stage and returned as an
 * error text; nullopt means success.
 */
#include "app/scenario/ScenarioActions.hpp"

#include <fmt/format.h>

#include <climits>

#include "app/PathResolver.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/Scene.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/common/Gen.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

// `arg` must be an object whose keys are `required` plus any of `optional`, the required
// ones strings.
std::optional<std::string> shape(const Json& arg, const std::string& verb, std::initializer_list<const char*> required,
                                 std::initializer_list<const char*> optional = {}) {
    // This test comes first because the key lookups below need an object.
    if (!arg.is_object()) return verb + " needs an object";
    // "value" may be of any JSON type, since what fits depends on the field it is meant for. The
    // contains test guards the lookup after it: indexing a const object by a key it lacks is not
    // allowed.
    for (const char* k : required)
        if (!arg.contains(k) || (std::string(k) != "value" && !arg[k].is_string()))
            return fmt::format("{} needs \"{}\"{}", verb, k, std::string(k) == "value" ? "" : " (a string)");
    // Refusing stray keys makes a misspelt optional key an error: with "agr" for "arg", a call
    // would otherwise run without its argument.
    for (auto it = arg.begin(); it != arg.end(); ++it) {
        bool known = false;
        for (const char* k : required) known |= it.key() == k;
        for (const char* k : optional) known |= it.key() == k;
        if (!known) return fmt::format("{} has an unknown key \"{}\"", verb, it.key());
    }
    return std::nullopt;
}

std::optional<std::string> argument(const Json& arg, const std::string& verb) {
    engine::Value v;
    // The converted value is thrown away; only whether it converts matters here. call and message
    // convert it again and rely on this check, as they ignore the result.
    if (arg.contains("arg") && !ScenarioActions::toValue(arg["arg"], v))
        return verb + ": \"arg\" must be null, a bool, a number or a string";
    return std::nullopt;
}

// Integers and floats count as one kind, so a field holding 1 passes with 2.5 here, and writeField
// has the last word. Null, arrays and objects match nothing, not even their own kind.
bool sameKind(const Json& a, const Json& b) {
    return (a.is_boolean() && b.is_boolean()) || (a.is_string() && b.is_string()) || (a.is_number() && b.is_number());
}

}  // namespace

const ScenarioNames& ScenarioActions::names() {
    // Built once on first use. This group offers verbs only, so its list of reads is empty and it
    // has no check for them.
    static const ScenarioNames n{{{"call", {}}, {"message", {}}, {"set", {}}, {"prefs", {}}, {"gen", {}}, {"load", {}}},
                                 &checkVerb,
                                 {},
                                 nullptr};
    return n;
}

bool ScenarioActions::toValue(const Json& j, engine::Value& out) {
    if (j.is_null()) out = std::monostate{};
    else if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) {
        const auto i = j.get<long long>();
        // Values outside int are refused instead of being cut down: 3000000000 is above INT_MAX,
        // 2147483647, and gives false.
        if (i < INT_MIN || i > INT_MAX) return false;
        out = static_cast<int>(i);
    } else if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(INT_MAX)) return false;
        out = static_cast<int>(u);
    } else if (j.is_number_float()) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else return false;
    return true;
}

std::optional<std::string> ScenarioActions::checkVerb(const std::string& verb, const Json& step) {
    // The step must hold the verb as a key, because a const lookup cannot add a missing one.
    const Json& arg = step[verb];
    if (verb == "call") {
        if (auto e = shape(arg, verb, {"object", "component", "method"}, {"arg"})) return e;
        return argument(arg, verb);
    }
    if (verb == "message") {
        if (auto e = shape(arg, verb, {"object", "name"}, {"arg"})) return e;
        return argument(arg, verb);
    }
    if (verb == "set") return shape(arg, verb, {"object", "component", "field", "value"});
    if (verb == "prefs") {
        // An empty object is refused too, as a step that would change nothing.
        if (!arg.is_object() || arg.empty())
            return "prefs needs an object of keys and values, such as {\"Money\": 100}";
        for (auto it = arg.begin(); it != arg.end(); ++it) {
            engine::Value v;
            if (!toValue(it.value(), v))
                return fmt::format("prefs: \"{}\" must be an integer, a number, a string, a bool or null", it.key());
        }
        return std::nullopt;
    }
    if (verb == "gen") {
        if (!arg.is_object() || arg.empty())
            return "gen needs an object of fields and values, such as {\"GameMode\": 1}";
        for (auto it = arg.begin(); it != arg.end(); ++it) {
            // The current value serves twice: its absence shows that the field does not exist, and
            // its kind decides what the step may write.
            auto current = Quorvath::Gen::readField(it.key());
            if (!current) return fmt::format("gen: no field \"{}\" in the shared run state", it.key());
            if (!sameKind(*current, it.value()))
                return fmt::format("gen: \"{}\" holds {}, not {}", it.key(), current->type_name(),
                                   it.value().type_name());
        }
        return std::nullopt;
    }
    if (verb == "load") {
        if (!arg.is_string() || arg.get<std::string>().empty()) return "load needs a scene name";
        return std::nullopt;
    }
    return "unknown verb \"" + verb + "\"";
}

std::optional<std::string> ScenarioActions::run(const std::string& verb, const Json& step) {
    const Json& arg = step[verb];
    if (verb == "call") return call(arg);
    if (verb == "message") return message(arg);
    if (verb == "set") return set(arg);
    if (verb == "prefs") return prefs(arg);
    if (verb == "gen") return gen(arg);
    if (verb == "load") return load(arg);
    return "unknown verb \"" + verb + "\"";
}

engine::Component* ScenarioActions::component(const Json& arg, std::string& error) const {
    const std::string path = arg["object"].get<std::string>();
    const std::string type = arg["component"].get<std::string>();
    engine::SceneObject* o = c_.paths.resolve(path);
    // Paths are resolved afresh for each step, so a step sees objects as the steps before it left
    // them.
    if (!o) {
        error = fmt::format("no object at \"{}\"", path);
        return nullptr;
    }
    engine::Component* c = PathResolver::component(*o, type);
    if (!c) error = fmt::format("\"{}\" has no {} component", path, type);
    return c;
}

std::optional<std::string> ScenarioActions::call(const Json& arg) {
    std::string error;
    engine::Component* c = component(arg, error);
    if (!c) return error;
    const std::string method = arg["method"].get<std::string>();
    engine::Value v;
    // Without "arg" the method is still called, with a default-constructed value.
    if (arg.contains("arg")) toValue(arg["arg"], v);
    if (!c->call(method, v)) return fmt::format("{} has no method \"{}\" callable by name", c->typeName(), method);
    return std::nullopt;
}

std::optional<std::string> ScenarioActions::message(const Json& arg) {
    const std::string path = arg["object"].get<std::string>();
    const std::string name = arg["name"].get<std::string>();
    engine::SceneObject* o = c_.paths.resolve(path);
    if (!o) return fmt::format("no object at \"{}\"", path);
    engine::Value v;
    if (arg.contains("arg")) toValue(arg["arg"], v);
    // A false result becomes the step's error, so a message nobody receives does not pass
    // silently. The hint about an inactive object names a likely cause.
    if (!c_.runtime.sendMessage(*o, name, v, false))
        return fmt::format("no component of \"{}\" receives \"{}\"{}", path, name,
                           o->activeInHierarchy() ? "" : " (the object is inactive)");
    return std::nullopt;
}

std::optional<std::string> ScenarioActions::set(const Json& arg) {
    std::string error;
    engine::Component* c = component(arg, error);
    if (!c) return error;
    const std::string field = arg["field"].get<std::string>();
    const Json& value = arg["value"];
    const engine::TypeInfo& type = c->type();
    const engine::FieldInfo* f = type.field(field);
    if (!f) {
        // "enabled" is tried only after the reflected fields, so a type with a field of that name
        // has its own field set instead.
        if (field != "enabled") return fmt::format("{} has no field \"{}\"", type.name, field);
        if (!value.is_boolean()) return "\"enabled\" takes true or false";
        c->setEnabled(value.get<bool>());
        return std::nullopt;
    }
    // Loaded as scene data would be: object references are paths from a scene root.
    engine::LoadContext ctx("scenario", &c_.runtime.resources());
    ctx.setObjectPath(c->object().path());
    ctx.setField(field);
    // Roots are gathered from every loaded scene, so a reference may point to an object in a scene
    // other than the component's own.
    std::vector<engine::SceneObject*> roots;
    for (engine::Scene* s : c_.runtime.scenes())
        for (auto& r : s->roots()) roots.push_back(r.get());
    ctx.setRoots(std::move(roots));
    f->load(type.self ? type.self(c) : c, value, ctx);
    // Work the load put off has to run before the errors are counted, or a failure in it would go
    // unreported.
    ctx.runDeferred();
    if (ctx.errorCount() > 0) return fmt::format("{} does not fit {}.{} (see the log)", value.dump(), type.name, field);
    return std::nullopt;
}

std::optional<std::string> ScenarioActions::prefs(const Json& arg) {
    engine::KeyValueStore& store = c_.runtime.store();
    for (auto it = arg.begin(); it != arg.end(); ++it) {
        const Json& v = it.value();
        // The order of these tests matters. is_number is true for floats as well, so floats are
        // taken out first: 100.0 is stored as a float and 100 as an int. Booleans become 1 or 0.
        if (v.is_null()) store.deleteKey(it.key());
        else if (v.is_boolean()) store.setInt(it.key(), v.get<bool>() ? 1 : 0);
        else if (v.is_number_float()) store.setFloat(it.key(), v.get<float>());
        else if (v.is_number()) store.setInt(it.key(), v.get<int>());
        else store.setString(it.key(), v.get<std::string>());
    }
    return std::nullopt;
}

std::optional<std::string> ScenarioActions::gen(const Json& arg) {
    // Stops at the first field refused; fields written before it keep their new values.
    for (auto it = arg.begin(); it != arg.end(); ++it)
        if (!Quorvath::Gen::writeField(it.key(), it.value()))
            return fmt::format("the shared run state did not take {} for \"{}\"", it.value().dump(), it.key());
    return std::nullopt;
}

std::optional<std::string> ScenarioActions::load(const Json& arg) {
    const std::string name = arg.get<std::string>();
    if (!c_.runtime.loadSceneNow(name)) return fmt::format("scene \"{}\" did not load cleanly (see the log)", name);
    return std::nullopt;
}

}  // namespace quorvath_app
