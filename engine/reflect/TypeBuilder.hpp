#pragma once
// Builds a TypeInfo from one static `reflect` function next to the class's fields:
//   static void reflect(engine::TypeBuilder<ZelkCar>& t) {
//       t.field("speed", &ZelkCar::speed);
//       t.method("Die", &ZelkCar::Die);
//   }
#include <string>
#include <type_traits>

#include "engine/reflect/FieldCodec.hpp"
#include "engine/object/TypeInfo.hpp"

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
}  // namespace detail

template <typename T>
struct TypeBuilder {
    TypeInfo& info;

    template <typename F>
    TypeBuilder& field(const std::string& name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.load = [member](void* self, const Json& j, LoadContext& ctx) {
            FieldCodec<F>::load(static_cast<T*>(self)->*member, j, ctx);
        };
        f.save = [member](const void* self) { return FieldCodec<F>::save(static_cast<const T*>(self)->*member); };
        f.copy = [member](const void* from, void* to, const CloneMap& map) {
            FieldCodec<F>::copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, map);
        };
        info.fields.push_back(std::move(f));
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
            n.invoke = [i = m.invoke](void* self, const Value& arg) { return i(static_cast<B*>(static_cast<T*>(self)), arg); };
            info.methods.push_back(std::move(n));
        }
        return *this;
    }

};

}  // namespace engine
