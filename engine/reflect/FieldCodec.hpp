/*
 * Converts single field values between JSON and C++, and copies them from an original object to
 * its instantiated copy. The codec is chosen at compile time from the field's type, and containers
 * and wrappers hand their contents on to the codec of the type they hold. Bad data is reported
 * through the LoadContext, which knows the file, object and field, and the load then returns
 * normally so that the reader can go on with the next field. A reference by object path cannot be
 * looked up while the tree is still being read, so its load queues a fix-up. Copying relies on a
 * CloneMap that is already complete and sealed.
 */
#pragma once
// How each field type is read from data, written back, and copied on instantiate.
#include <cmath>
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/base/JsonNumber.hpp"
#include "engine/base/Ref.hpp"
#include "engine/math/Euler.hpp"
#include "engine/math/Types.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/reflect/CloneMap.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resource.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class SceneObject;
class Component;

// Declared without a definition, so a field of a type no codec covers fails to compile. The second
// parameter is there for enable_if: a conditional specialization drops out of the choice when its
// condition is false.
template <typename T, typename = void>
struct FieldCodec;

namespace detail {
inline constexpr const char* kOutOfRange = "a number out of range for this field";
}  // namespace detail

// A plain copy suits every type that holds no reference into the tree.
template <typename T>
struct PlainCopy {
    // The map is accepted and ignored so that each codec's copy has the same signature, which the
    // vector and map codecs depend on when they call it for their elements.
    static void copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void load(bool& v, const Json& j, LoadContext& ctx) {
        // An integer is also accepted: 0 is false, and any other value, such as 2 or -1, is true.
        // A number with a fraction part, such as 1.0, is an error and leaves v unchanged.
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<Json::number_integer_t>() != 0;
        else ctx.error("expected a bool");
    }
    static Json save(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
    static void load(int& v, const Json& j, LoadContext& ctx) {
        // The order of the tests picks the message. A number reaches the third branch only if
        // truncatedInt gave nothing for it, so it is reported as out of range and not as the wrong
        // type. A rejected value leaves v unchanged.
        if (auto i = truncatedInt(j)) v = *i;
        else if (j.is_boolean()) v = j.get<bool>() ? 1 : 0;
        else if (j.is_number()) ctx.error(detail::kOutOfRange);
        else ctx.error("expected an integer");
    }
    static Json save(const int& v) { return v; }
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
    static void load(float& v, const Json& j, LoadContext& ctx) {
        // A number that finiteFloat refuses is reported as out of range, anything else as the
        // wrong type. In both cases v keeps the value it had.
        if (auto f = finiteFloat(j)) v = *f;
        else ctx.error(j.is_number() ? detail::kOutOfRange : "expected a number");
    }
    static Json save(const float& v) { return v; }
};

template <>
struct FieldCodec<double> : PlainCopy<double> {
    static void load(double& v, const Json& j, LoadContext& ctx) {
        if (auto d = finiteDouble(j)) v = *d;
        else ctx.error(j.is_number() ? detail::kOutOfRange : "expected a number");
    }
    static Json save(const double& v) { return v; }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void load(std::string& v, const Json& j, LoadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.error("expected a string");
    }
    static Json save(const std::string& v) { return v; }
};

// Enums are stored as their integer value.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void load(E& v, const Json& j, LoadContext& ctx) {
        if (auto i = intValue(j)) v = static_cast<E>(*i);
        else ctx.error("expected an enum value (integer)");
    }
    // The numbers are part of the data format: reordering or renumbering the enumerators changes
    // what existing data means.
    static Json save(const E& v) { return static_cast<int>(v); }
};

namespace detail {
// Accepts arrays of minN to n elements and writes only as many as the data has, so the caller must
// preset the optional tail. Elements before a bad one are already written when this returns false:
// [1, "x", 3] leaves 1 in out[0]. A caller that must not see partial results reads into a local,
// as the Quat and Color codecs do.
inline bool readFloats(const Json& j, float* out, int n, LoadContext& ctx, int minN) {
    if (!j.is_array() || static_cast<int>(j.size()) < minN || static_cast<int>(j.size()) > n) {
        ctx.error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (int i = 0; i < static_cast<int>(j.size()); ++i) {
        auto f = finiteFloat(j[i]);
        if (!f) {
            ctx.error(j[i].is_number() ? kOutOfRange : "expected numbers");
            return false;
        }
        out[i] = *f;
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
    // The components are filled through a pointer to x. Vec2, Vec3 and Vec4 must therefore keep
    // their members as consecutive floats in the order x, y, z, w.
    static void load(Vec2& v, const Json& j, LoadContext& ctx) { detail::readFloats(j, &v.x, 2, ctx, 2); }
    static Json save(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
    static void load(Vec3& v, const Json& j, LoadContext& ctx) { detail::readFloats(j, &v.x, 3, ctx, 3); }
    static Json save(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vec4> : PlainCopy<Vec4> {
    static void load(Vec4& v, const Json& j, LoadContext& ctx) { detail::readFloats(j, &v.x, 4, ctx, 4); }
    static Json save(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Rotations are written as Euler degrees.
template <>
struct FieldCodec<Quat> : PlainCopy<Quat> {
    static void load(Quat& v, const Json& j, LoadContext& ctx) {
        // The angles go into a local first because they mean nothing to the quaternion until all
        // three are known; a rejected array leaves the rotation unchanged.
        Vec3 e{0, 0, 0};
        if (detail::readFloats(j, &e.x, 3, ctx, 3)) v = eulerToQuat(e);
    }
    static Json save(const Quat& v) {
        // Euler angles are not unique, so the numbers written can differ from the ones once read
        // and still describe the same rotation.
        Vec3 e = quatToEuler(v);
        return Json::array({e.x, e.y, e.z});
    }
};
// Colours: [r, g, b] or [r, g, b, a], components 0..1.
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static void load(Color& v, const Json& j, LoadContext& ctx) {
        // Alpha is preset to 1, not to the current v.a, so a three-element array gives an opaque
        // colour: [1, 0, 0] loaded over an alpha of 0.5 becomes {1, 0, 0, 1}.
        float c[4] = {v.r, v.g, v.b, 1};
        if (detail::readFloats(j, c, 4, ctx, 3)) v = Color{c[0], c[1], c[2], c[3]};
    }
    static Json save(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected an array");
            return;
        }
        v.clear();
        // All elements must exist before the first is loaded. A Ref element queues a fix-up
        // holding its own address, and growing the vector one element at a time could move it
        // before the fix-up runs.
        v.resize(j.size());
        // Errors name the element: a bad third entry of "points" is reported at points[2], and a
        // vector inside it adds its own index, as in points[2][0]. The outer name is put back
        // after the loop for whatever the caller reports next.
        const std::string field = ctx.field();
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.setField(field + "[" + std::to_string(i) + "]");
            FieldCodec<T>::load(v[i], j[i], ctx);
        }
        ctx.setField(field);
    }
    static Json save(const std::vector<T>& v) {
        Json out = Json::array();
        for (auto& e : v) out.push_back(FieldCodec<T>::save(e));
        return out;
    }
    static void copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.clear();
        to.resize(from.size());
        // Going through the element codec, and not assigning the whole vector, is what lets Ref
        // elements be remapped to the copied tree.
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::copy(from[i], to[i], map);
    }
};

// Values by name: {"_Color": [1, 0, 0], "_EmissionColor": [0, 0, 0]}. Loading replaces
// every entry; errors name "<field>.<name>".
template <typename T>
struct FieldCodec<std::map<std::string, T>> {
    static void load(std::map<std::string, T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.error("expected an object of values by name");
            return;
        }
        v.clear();
        const std::string field = ctx.field();
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.setField(field + "." + it.key());
            // Indexing creates the entry with a default value, which stays in the map if its load
            // fails. Map nodes do not move when others are added, so a Ref value may queue its
            // address here.
            FieldCodec<T>::load(v[it.key()], it.value(), ctx);
        }
        ctx.setField(field);
    }
    static Json save(const std::map<std::string, T>& v) {
        Json out = Json::object();
        for (auto& [k, e] : v) out[k] = FieldCodec<T>::save(e);
        return out;
    }
    static void copy(const std::map<std::string, T>& from, std::map<std::string, T>& to, const CloneMap& map) {
        to.clear();
        for (auto& [k, e] : from) FieldCodec<T>::copy(e, to[k], map);
    }
};

// Object and component references: "Root/Child" (a path from the file's root),
// {"template": "Effects/Hit"} (a template's root), or null.
template <typename T>
struct FieldCodec<Ref<T>> {
    // A template so SceneObject need only be complete where a field is declared.
    template <typename O>
    static T* pick(O* o) {
        // Data names an object even where T is a component, and the component is then looked up on
        // that object. The result is null if the object is null or has no such component.
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) return o;
        else return o->template getComponent<T>();
    }
    static void load(Ref<T>& v, const Json& j, LoadContext& ctx) {
        // Cleared first so that null and each failure below end with an empty reference. Otherwise
        // an override on a template copy could keep the template's old target.
        v.reset();
        if (j.is_null()) return;
        // The object form counts only when "template" is its sole key. With any extra key it falls
        // through to the error that lists the accepted forms.
        if (j.is_object() && j.contains("template") && j["template"].is_string() && j.size() == 1) {
            SceneObject* root =
                ctx.resources() ? ctx.resources()->loadTemplate(j["template"].get<std::string>()) : nullptr;
            if (!root) {
                ctx.error("unknown template \"" + j["template"].get<std::string>() + "\"");
                return;
            }
            // loadTemplate hands back a finished tree, so this form is settled at once and needs
            // no fix-up.
            T* t = pick(root);
            if (!t) ctx.error("template \"" + j["template"].get<std::string>() + "\" lacks the referenced component");
            v = t;
            return;
        }
        if (!j.is_string()) {
            ctx.error("expected an object path, {\"template\": path} or null");
            return;
        }
        const std::string path = j.get<std::string>();
        // The path may name an object that has not been read yet, so just the address of the field
        // is kept until runDeferred. Whatever holds the field must not be moved, resized or
        // destroyed before then.
        Ref<T>* slot = &v;
        ctx.defer([slot, path](LoadContext& c) {
            SceneObject* o = c.resolve(path);
            if (!o) {
                c.error("no object at path \"" + path + "\"");
                return;
            }
            T* t = pick(o);
            if (!t) c.error("object \"" + path + "\" lacks the referenced component");
            *slot = t;
        });
    }
    static Json save(const Ref<T>& v) {
        // A component is written as the path of its object. Its type is not in the data, because
        // load finds the component again from T.
        T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) return t->path();
        else return t->object().path();
    }
    static void copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
        T* t = from.get();
        if (!t) {
            to.reset();
            return;
        }
        // The map stores components under their Component pointer, so t is converted before the
        // lookup; a T pointer may hold a different address. A target outside the copied tree comes
        // back unchanged, so the copy then shares it with the original.
        if constexpr (std::is_same_v<T, SceneObject>) to = map.map(t);
        else to = static_cast<T*>(map.map(static_cast<Component*>(t)));
    }
};

// Resources by path: "Sounds/Cash Register" or null.
template <typename R>
struct FieldCodec<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Resource, R>>>
    : PlainCopy<std::shared_ptr<R>> {
    static void load(std::shared_ptr<R>& v, const Json& j, LoadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) {
            ctx.error("expected a resource path or null");
            return;
        }
        // Without Resources there is nothing to load from: the field stays null and no error is
        // counted. On instantiate the pointer is simply copied, so original and copy share one
        // resource.
        if (!ctx.resources()) return;
        v = ctx.resources()->template load<R>(j.get<std::string>());
        if (!v) ctx.error("unknown " + std::string(R::kKind) + " \"" + j.get<std::string>() + "\"");
    }
    static Json save(const std::shared_ptr<R>& v) {
        if (!v) return nullptr;
        return v->resourcePath;
    }
};

// A field that wraps a plain value and reacts to assignment (a physics setting): read,
// written and copied as the value it wraps, always through its assignment.
template <typename W>
concept WrappedField = requires(W& w, const W& c, const typename W::Wrapped& v) {
    { c.get() } -> std::convertible_to<const typename W::Wrapped&>;
    // The assignment takes the wrapped type itself, and that is the operation the codec below uses
    // to pass values in.
    w = v;
};

template <typename W>
struct FieldCodec<W, std::enable_if_t<WrappedField<W>>> {
    using V = typename W::Wrapped;
    static void load(W& w, const Json& j, LoadContext& ctx) {
        // Starting from the current value means that a rejected load assigns the old value back,
        // so the wrapper's reaction to assignment runs even then. V needs a codec that finishes
        // inside load: one that defers, as Ref's does, would keep the address of this local.
        V v = w.get();
        FieldCodec<V>::load(v, j, ctx);
        w = v;
    }
    static Json save(const W& w) { return FieldCodec<V>::save(w.get()); }
    static void copy(const W& from, W& to, const CloneMap& map) {
        // The value passes through a local so that the copy receives it by its own assignment and
        // reacts to it, instead of taking over the wrapper's internals.
        V v = to.get();
        FieldCodec<V>::copy(from.get(), v, map);
        to = v;
    }
};

// Nested records: structs with `static void reflect(TypeBuilder<R>&)`.
template <typename R>
concept ReflectedRecord = !std::is_base_of_v<Component, R> && requires(TypeBuilder<R> & b) {
    R::reflect(b);
};

// The concept shuts out types derived from Component even if they have a matching reflect, so a
// component cannot be nested by value; refer to it with Ref.
template <typename R>
struct FieldCodec<R, std::enable_if_t<ReflectedRecord<R>>> {
    static const TypeInfo& info();
    static void load(R& v, const Json& j, LoadContext& ctx);
    static Json save(const R& v);
    static void copy(const R& from, R& to, const CloneMap& map);
};

}  // namespace engine
