#pragma once
// Maps type names (as the data spells them) to factories and reflection tables.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/object/ComponentType.hpp"
#include "engine/object/TypeInfo.hpp"

namespace engine {

template <typename T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::reflect(b); };

std::string unqualifiedTypeName(const std::type_info& t);

class TypeRegistry {
public:
    static TypeRegistry& global();

    // Registers a component type under `name` (its class name as data spells it).
    template <typename T>
    const TypeInfo& add(const std::string& name) {
        if (auto* existing = find(std::type_index(typeid(T)))) return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        if constexpr (std::is_base_of_v<Component, T>) {
            info->isComponent = true;
            if constexpr (std::is_default_constructible_v<T>)
                info->factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
        }
        if constexpr (HasReflect<T>) {
            TypeBuilder<T> b{*info};
            T::reflect(b);
        }
        return insert(std::move(info));
    }

    // The type's table, registering it under its unqualified class name if new.
    template <typename T>
    const TypeInfo& ensure() {
        if (auto* existing = find(std::type_index(typeid(T)))) return *existing;
        return add<T>(unqualifiedTypeName(typeid(T)));
    }

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(const std::type_index& type) const;
    std::vector<std::string> names() const;

private:
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    mutable std::recursive_mutex mutex_;
    std::map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
};

template <typename R>
const TypeInfo& FieldCodec<R, std::enable_if_t<ReflectedRecord<R>>>::info() {
    return TypeRegistry::global().ensure<R>();
}

template <typename R>
void FieldCodec<R, std::enable_if_t<ReflectedRecord<R>>>::load(R& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected an object");
        return;
    }
    const TypeInfo& ti = info();
    const std::string outer = ctx.field();
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.setField(outer + "." + it.key());
        if (auto* f = ti.field(it.key())) f->load(&v, it.value(), ctx);
        else ctx.error("unknown field");
    }
    ctx.setField(outer);
}

template <typename R>
Json FieldCodec<R, std::enable_if_t<ReflectedRecord<R>>>::save(const R& v) {
    Json out = Json::object();
    for (auto& f : info().fields) out[f.name] = f.save(&v);
    return out;
}

template <typename R>
void FieldCodec<R, std::enable_if_t<ReflectedRecord<R>>>::copy(const R& from, R& to, const CloneMap& map) {
    to = from;
    for (auto& f : info().fields) f.copy(&from, &to, map);
}

template <typename T>
const TypeInfo& componentType() {
    return TypeRegistry::global().ensure<T>();
}

// Registers a component class for data; put it in the class's .cpp, inside its namespace.
#define ENGINE_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const ::engine::TypeInfo& engineRegistered_##Type = ::engine::TypeRegistry::global().add<Type>(#Type)

}  // namespace engine

