#pragma once
// What one component or record type exposes: editor fields and methods callable by name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/base/Routine.hpp"
#include "engine/base/Value.hpp"

namespace engine {

class Component;
class LoadContext;
class CloneMap;

// Field accessors work on a pointer to the exact declaring type (see TypeInfo::self).
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, LoadContext& ctx)> load;
    std::function<Json(const void* self)> save;
    std::function<void(const void* from, void* to, const CloneMap& map)> copy;
};

struct MethodInfo {
    std::string name;
    bool returnsRoutine = false;
    // Returns the routine when the method is one (the caller starts it).
    std::function<std::optional<Routine>(void* self, const Value& arg)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> factory;
    // From a Component* to the exact type's address, for components.
    std::function<void*(Component*)> self;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* method(const std::string& n) const {
        for (auto& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
};

}  // namespace engine
