#pragma once
// Maps type names (as the data spells them) to factories and reflection tables.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/object/ComponentType.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/reflect/ReadFields.hpp"
#include "engine/reflect/Resource.hpp"
#include "engine/reflect/TypeBuilder.hpp"

namespace engine {

class Collider;

template <typename T>
concept HasReflect = requires(TypeBuilder<T>& b) {
    T::reflect(b);
};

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
            // Naming a hook through T finds the class that last declared it: the base's own
            // means T does not override it.
            using Hook = void (Component::*)();
            info->hasFrame = !std::is_same_v<decltype(&T::frame), Hook>;
            info->hasLateFrame = !std::is_same_v<decltype(&T::lateFrame), Hook>;
            info->hasPhysicsStep = !std::is_same_v<decltype(&T::physicsStep), Hook>;
            info->hasChildrenChanged = !std::is_same_v<decltype(&T::childrenChanged), Hook>;
            using TriggerHook = void (Component::*)(Collider&);
            info->hasTriggerHooks = !std::is_same_v<decltype(&T::triggerEnter), TriggerHook> ||
                                    !std::is_same_v<decltype(&T::triggerStay), TriggerHook> ||
                                    !std::is_same_v<decltype(&T::triggerExit), TriggerHook>;
        }
        if constexpr (HasReflect<T>) {
            TypeBuilder<T> b{*info};
            T::reflect(b);
        }
        return insert(std::move(info));
    }

    // Registers a resource kind: files whose "kind" is R::kKind are read through its table.
    template <typename R>
    const TypeInfo& addResource(const std::string& name) {
        static_assert(std::is_base_of_v<Resource, R>);
        if (auto* existing = find(std::type_index(typeid(R)))) return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(R);
        info->kind = R::kKind;
        info->makeResource = [] { return std::shared_ptr<Resource>(std::make_shared<R>()); };
        info->resourceSelf = [](Resource* r) -> void* { return static_cast<R*>(r); };
        TypeBuilder<R> b{*info};
        R::reflect(b);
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
    // The resource kind whose files say `"kind": kind`.
    const TypeInfo* findKind(const std::string& kind) const;
    std::vector<std::string> names() const;

private:
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    mutable std::recursive_mutex mutex_;
    std::map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::map<std::string, TypeInfo*> byKind_;
};

template <typename R>
const TypeInfo& FieldCodec<R, std::enable_if_t<ReflectedRecord<R>>>::info() {
    return TypeRegistry::global().ensure<R>();
}

template <typename R>
void FieldCodec<R, std::enable_if_t<ReflectedRecord<R>>>::load(R& v, const Json& j, LoadContext& ctx) {
    readFields(info(), &v, j, ctx, {ctx.field() + ".", {}, "unknown field"});
}

template <typename R>
Json FieldCodec<R, std::enable_if_t<ReflectedRecord<R>>>::save(const R& v) {
    return saveFields(info(), &v);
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
#define ENGINE_REGISTER_COMPONENT(Type)                                         \
    [[maybe_unused]] static const ::engine::TypeInfo& engineRegistered_##Type = \
        ::engine::TypeRegistry::global().add<Type>(#Type)

// Registers a resource kind for data; put it in the kind's .cpp, inside its namespace.
#define ENGINE_REGISTER_RESOURCE(Type)                                          \
    [[maybe_unused]] static const ::engine::TypeInfo& engineRegistered_##Type = \
        ::engine::TypeRegistry::global().addResource<Type>(#Type)

}  // namespace engine
