/*
 * Loads, saves, copies and runs one call described in scene data. Loading settles the argument
 * kind before it reads the value, since the kind decides how the value is read and may itself come
 * from the value. Running looks up the target, the component and the method by name at each call,
 * then hands over the stored value. Problems in data go to the load context under the path of the
 * key concerned, while problems at call time become a log line and a false result.
 */
#include "engine/ui/ButtonBinding.hpp"

#include <set>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"

namespace engine {

namespace {
using ArgumentNames = FieldCodec<BindingArgument>;

// The integer test must come before the general number test, which integers pass too: 3 gives Int
// and 3.0 gives Float. Null, arrays and objects give None.
BindingArgument kindOf(const Json& j) {
    if (j.is_boolean()) return BindingArgument::Bool;
    if (j.is_number_integer()) return BindingArgument::Int;
    if (j.is_number()) return BindingArgument::Float;
    if (j.is_string()) return BindingArgument::String;
    return BindingArgument::None;
}

// The value of `kind` from `j`; a missing value is the kind's zero.
Value readValue(BindingArgument kind, const Json* j, LoadContext& ctx) {
    switch (kind) {
        case BindingArgument::None:
            // An explicit null is accepted as no value. Anything else is reported, including an
            // array or object whose kind was derived as None.
            if (j && !j->is_null()) ctx.error("a value needs an argument kind other than none");
            return {};
        case BindingArgument::Bool: {
            bool b = false;
            if (j) FieldCodec<bool>::load(b, *j, ctx);
            return b;
        }
        case BindingArgument::Int: {
            int i = 0;
            // Stricter than a number check: 2.0 is reported rather than cut to 2, and the result
            // stays 0.
            if (j && !j->is_number_integer()) ctx.error("expected an integer");
            else if (j) i = j->get<int>();
            return i;
        }
        case BindingArgument::Float: {
            float f = 0;
            if (j) FieldCodec<float>::load(f, *j, ctx);
            return f;
        }
        case BindingArgument::String: {
            std::string s;
            if (j) FieldCodec<std::string>::load(s, *j, ctx);
            return s;
        }
    }
    return {};
}

Json writeValue(const Value& v) {
    return std::visit(
        [](const auto& x) -> Json {
            // The empty alternative is written as null. The branch is chosen at compile time
            // because each alternative of the variant has its own type here.
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) return nullptr;
            else return x;
        },
        v);
}

// The method name is compared with case. The value's kind is not checked against bool; valueToBool
// does the conversion.
bool callOnObject(SceneObject& o, const ButtonBinding& b, const std::string& owner) {
    if (b.method == "SetActive") {
        o.setActive(valueToBool(b.value));
        return true;
    }
    log().error("{}: \"{}\" has no object method \"{}\"", owner, o.path(), b.method);
    return false;
}
}  // namespace

bool ButtonBinding::invoke(const std::string& owner) const {
    SceneObject* o = target.get();
    if (!o) {
        log().error("{}: the target of \"{}\" is missing", owner, method);
        return false;
    }
    // Tested before the component lookup, because this name stands for the object and not for a
    // component on it.
    if (component == kObjectItself) return callOnObject(*o, *this, owner);
    Component* c = o->getComponent(component);
    if (!c) {
        log().error("{}: \"{}\" has no {} to call \"{}\" on", owner, o->path(), component, method);
        return false;
    }
    // A false result is taken to mean that the method does not exist, and is logged as that.
    if (!c->call(method, value)) {
        log().error("{}: {} of \"{}\" has no method \"{}\"", owner, component, o->path(), method);
        return false;
    }
    return true;
}

void FieldCodec<ButtonBinding>::load(ButtonBinding& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected a binding {\"target\", \"component\", \"method\", \"argument\", \"value\"}");
        return;
    }
    // Kept because each key below changes the context's field; it is the prefix of every path and
    // is put back at the end.
    const std::string outer = ctx.field();
    // Sets the path even when the key is absent, so an error about a missing key names that key.
    auto at = [&](const char* key) {
        ctx.setField(outer + "." + key);
        return j.contains(key) ? &j[key] : nullptr;
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const std::set<std::string> kKeys = {"target", "component", "method", "argument", "value"};
        // An unknown key is reported, but the known ones are still loaded.
        if (!kKeys.count(it.key())) {
            ctx.setField(outer + "." + it.key());
            ctx.error("unknown key");
        }
    }
    if (auto* t = at("target")) FieldCodec<Ref<SceneObject>>::load(v.target, *t, ctx);
    else ctx.error("a binding needs a target (an object path)");
    if (auto* c = at("component")) FieldCodec<std::string>::load(v.component, *c, ctx);
    else ctx.error("a binding needs a component type name");
    if (auto* m = at("method")) FieldCodec<std::string>::load(v.method, *m, ctx);
    // Tests the loaded name rather than the key, so an empty name in data is reported like a
    // missing one.
    if (v.method.empty()) ctx.error("a binding needs a method name");
    // Fetched before the argument kind, which may be derived from it.
    const Json* value = at("value");
    if (auto* a = at("argument")) {
        FieldCodec<BindingArgument>::load(v.argument, *a, ctx);
    } else {
        // With no argument key, a value of 2.5 makes the kind Float; with no value either, it is
        // None.
        v.argument = value ? kindOf(*value) : BindingArgument::None;
    }
    // The argument lookup moved the path, so it is set back before errors about the value can
    // arise.
    ctx.setField(outer + ".value");
    v.value = readValue(v.argument, value, ctx);
    ctx.setField(outer);
}

Json FieldCodec<ButtonBinding>::save(const ButtonBinding& v) {
    Json out = Json::object();
    out["target"] = FieldCodec<Ref<SceneObject>>::save(v.target);
    out["component"] = v.component;
    out["method"] = v.method;
    out["argument"] = ArgumentNames::name(v.argument);
    // The kind is always written, the value only when there is one.
    if (v.argument != BindingArgument::None) out["value"] = writeValue(v.value);
    return out;
}

void FieldCodec<ButtonBinding>::copy(const ButtonBinding& from, ButtonBinding& to, const CloneMap& map) {
    // The assignment must come first: it also copies the target, which the next line then replaces
    // by way of the clone map.
    to = from;
    FieldCodec<Ref<SceneObject>>::copy(from.target, to.target, map);
}

}  // namespace engine
