#pragma once
// Where objects get a component type's table. The type registry defines both functions
// (engine/reflect/TypeRegistry), so objects hold tables without knowing how they are built.
// A file that adds a component by type sees the template's definition through the runtime's
// header or the registry's.
#include <string>

namespace engine {

struct TypeInfo;

// The table of T, registered under its class name on first use.
template <typename T>
const TypeInfo& componentType();
// The registered type of that name, or nullptr.
const TypeInfo* componentType(const std::string& name);

}  // namespace engine
