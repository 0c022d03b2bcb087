#pragma once
// Builds a TypeInfo from one static `reflect` function next to the class's fields:
//   static void reflect(engine::TypeBuilder<ZelkCar>& t) {
//       t.field("speed", &ZelkCar::speed);
//       t.readOnly("healthMax", &ZelkCar::healthMax);
//       t.method("Die", &ZelkCar::Die);
//   }
// Headers declare `reflect` with engine/reflect/TypeBuilderFwd.hpp; the .cpp that defines
// it includes this file.
#include <string>
#include <type_traits>

#include "engine/object/TypeInfo.hpp"
#include "engine/reflect/FieldCodec.hpp"

namespace engine {

namespace detail {
// Returns by value, so a `const std::string&` parameter binds to a live temporary.
template <typename A, typename D = std::remove_cvref_t<A>>
D argAs(const Value& v) {
    if constexpr (std::is_same_v<D, bool>) return valueToBool(v);
    else if constexpr (std::is_same_v<D, int>) return valueToInt(v);
    else if constexpr (std::is_same_v<D, float>) return valueToFloat(v);
    else if constexpr (std::is_same_v<D, double>) return static_cast<double>(valueToFloat(v));
    else if constexpr (std::is_same_v<D, std::string>) return valueToString(v);
    else if constexpr (std::is_same_v<D, Value>) return v;
    else static_assert(sizeof(D) == 0, "method parameter must be bool, int, float, double, string or Value");
}

// Reads `j` into a copy of the current value and keeps it only when it loaded cleanly
// and `check` (nullptr, or a message for a value the data may not give) lets it pass.
template <typename F, typename Check>
bool loadChecked(F& value, const Json& j, LoadContext& ctx, const Check& check) {
    F v = value;
    const int before = ctx.errorCount();
    FieldCodec<F>::load(v, j, ctx);
    if (ctx.errorCount() != before) return false;
    if (const char* problem = check(v)) {
        ctx.error(problem);
        return false;
    }
    value = std::move(v);
    return true;
}
}  // namespace detail

template <typename T>
struct TypeBuilder {
    TypeInfo& info;

    // An editor field: loaded from data, copied on instantiate, read by name.
    template <typename F>
    TypeBuilder& field(const std::string& name, F T::*member) {
        FieldInfo f = readable(name, member);
        f.load = [member](void* self, const Json& j, LoadContext& ctx) {
            FieldCodec<F>::load(static_cast<T*>(self)->*member, j, ctx);
        };
        f.copy = [member](const void* from, void* to, const CloneMap& map) {
            FieldCodec<F>::copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, map);
        };
        return add(std::move(f));
    }

    // A plain-value field whose data must pass `check` (const char* check(const F&): nullptr
    // when fine, else the error); a refused value leaves the field as it was.
    template <typename F, typename Check>
    TypeBuilder& field(const std::string& name, F T::*member, Check check) {
        field(name, member);
        info.fields.back().load = [member, check](void* self, const Json& j, LoadContext& ctx) {
            detail::loadChecked(static_cast<T*>(self)->*member, j, ctx, check);
        };
        return *this;
    }

    // A value data spells differently from how the class keeps it (a size kept as width and
    // height): `get(const T&) -> F` and `set(T&, const F&)`, with a check as above.
    template <typename F, typename Get, typename Set, typename Check>
    TypeBuilder& property(const std::string& name, Get get, Set set, Check check) {
        FieldInfo f;
        f.name = name;
        f.save = [get](const void* self) { return FieldCodec<F>::save(get(*static_cast<const T*>(self))); };
        f.load = [get, set, check](void* self, const Json& j, LoadContext& ctx) {
            T& t = *static_cast<T*>(self);
            F v = get(t);
            if (detail::loadChecked(v, j, ctx, check)) set(t, v);
        };
        f.copy = [get, set](const void* from, void* to, const CloneMap&) {
            set(*static_cast<T*>(to), get(*static_cast<const T*>(from)));
        };
        return add(std::move(f));
    }

    // Run state: read by name (the scenario runner's reads), refused as data, not copied on
    // instantiate (a copy starts its run afresh).
    template <typename F>
    TypeBuilder& readOnly(const std::string& name, F T::*member) {
        FieldInfo f = readable(name, member);
        f.readOnly = true;
        f.load = [](void*, const Json&, LoadContext& ctx) { ctx.error(kReadOnlyError); };
        f.copy = [](const void*, void*, const CloneMap&) {};
        return add(std::move(f));
    }

    // A process-wide field (a static member): every instance shares it, copies leave it be,
    // and `restore` puts back the value it held when this table was built.
    template <typename F>
    TypeBuilder& global(const std::string& name, F* variable) {
        FieldInfo f;
        f.name = name;
        f.load = [variable](void*, const Json& j, LoadContext& ctx) { FieldCodec<F>::load(*variable, j, ctx); };
        f.save = [variable](const void*) { return FieldCodec<F>::save(*variable); };
        f.copy = [](const void*, void*, const CloneMap&) {};
        f.restore = [variable, initial = *variable] { *variable = initial; };
        return add(std::move(f));
    }

    // The field added last must be given by the data (resource files).
    TypeBuilder& required() {
        info.fields.back().required = true;
        return *this;
    }

    // Resources: runs once every field of a file is read (`finish(T&, const Json&, LoadContext&)`).
    template <typename Finish>
    TypeBuilder& finish(Finish fn) {
        info.finish = [fn](void* self, const Json& data, LoadContext& ctx) { fn(*static_cast<T*>(self), data, ctx); };
        return *this;
    }

    template <typename R, typename... A>
    TypeBuilder& method(const std::string& name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods callable by name take at most one argument");
        static_assert(std::is_void_v<R> || std::is_same_v<R, Routine>, "methods return void or Routine");
        MethodInfo m;
        m.name = name;
        m.returnsRoutine = std::is_same_v<R, Routine>;
        m.invoke = [fn](void* self, const Value& arg) -> std::optional<Routine> {
            T* t = static_cast<T*>(self);
            if constexpr (std::is_same_v<R, Routine>) {
                if constexpr (sizeof...(A) == 0) return (t->*fn)();
                else return (t->*fn)(detail::argAs<A...>(arg));
            } else {
                if constexpr (sizeof...(A) == 0) (t->*fn)();
                else (t->*fn)(detail::argAs<A...>(arg));
                return std::nullopt;
            }
        };
        info.methods.push_back(std::move(m));
        return *this;
    }

    // Takes over a base class's fields and methods.
    template <typename B>
    TypeBuilder& inherit() {
        static_assert(std::is_base_of_v<B, T>);
        TypeInfo baseInfo;
        TypeBuilder<B> b{baseInfo};
        B::reflect(b);
        for (auto& f : baseInfo.fields) {
            FieldInfo g = f;
            g.load = [l = f.load](void* self, const Json& j, LoadContext& ctx) {
                l(static_cast<B*>(static_cast<T*>(self)), j, ctx);
            };
            g.save = [s = f.save](const void* self) { return s(static_cast<const B*>(static_cast<const T*>(self))); };
            g.copy = [c = f.copy](const void* from, void* to, const CloneMap& map) {
                c(static_cast<const B*>(static_cast<const T*>(from)), static_cast<B*>(static_cast<T*>(to)), map);
            };
            info.fields.push_back(std::move(g));
        }
        for (auto& m : baseInfo.methods) {
            MethodInfo n = m;
            n.invoke = [i = m.invoke](void* self, const Value& arg) {
                return i(static_cast<B*>(static_cast<T*>(self)), arg);
            };
            info.methods.push_back(std::move(n));
        }
        return *this;
    }

    static constexpr const char* kReadOnlyError = "read-only run state, not loaded from data";

private:
    template <typename F>
    static FieldInfo readable(const std::string& name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.save = [member](const void* self) { return FieldCodec<F>::save(static_cast<const T*>(self)->*member); };
        return f;
    }

    TypeBuilder& add(FieldInfo f) {
        info.fields.push_back(std::move(f));
        return *this;
    }
};

}  // namespace engine
