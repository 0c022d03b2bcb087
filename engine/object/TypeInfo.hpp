#pragma once
// What one component, record, resource or shared-state type exposes: fields and methods
// callable by name.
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
class Resource;

// Field accessors work on a pointer to the exact declaring type (see TypeInfo::self).
struct FieldInfo {
    std::string name;
    // Run state: read by name, refused as data and never copied on instantiate.
    bool readOnly = false;
    // A resource file must give it.
    bool required = false;
    std::function<void(void* self, const Json& value, LoadContext& ctx)> load;
    std::function<Json(const void* self)> save;
    std::function<void(const void* from, void* to, const CloneMap& map)> copy;
    // Process-wide fields only: back to the value the field held when the table was built.
    std::function<void()> restore;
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
    // Components: which per-frame hooks the class overrides, so the frame loop lists only those.
    bool hasFrame = true;
    bool hasLateFrame = true;
    bool hasPhysicsStep = true;
    // Components: whether the class overrides any trigger hook, so contacts skip the others.
    bool hasTriggerHooks = true;
    // Components: whether the class listens to its object's children changing (a layout), so
    // activating, moving or destroying a child visits no other component.
    bool hasChildrenChanged = true;

    // Resources: the "kind" their files name, an empty one to read into (and its exact
    // type's address), and what runs once every field is read (checks across fields,
    // derived values).
    std::string kind;
    std::function<std::shared_ptr<Resource>()> makeResource;
    std::function<void*(Resource*)> resourceSelf;
    std::function<void(void* self, const Json& data, LoadContext& ctx)> finish;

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
