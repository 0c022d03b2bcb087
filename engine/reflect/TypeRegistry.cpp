/*
 * Keeps one process-wide table of reflected types and finds entries by data name, C++ type or
 * resource kind. The map keyed by type owns each entry, while the name and kind maps hold plain
 * pointers to it. Every access takes the same mutex, and a failed lookup gives nullptr.
 */
#include "engine/reflect/TypeRegistry.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string unqualifiedTypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && d) ? d : t.name();
    std::free(d);
    // Drop namespaces but keep template arguments intact.
    auto lt = name.find('<');
    // The search starts no later than the first '<', so a::Box<b::Item> becomes Box<b::Item>
    // rather than Item>.
    auto colon = name.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

TypeRegistry& TypeRegistry::global() {
    // Built on first call, so registrations run by static initialisers in other .cpp files work in
    // whatever order they start.
    static TypeRegistry instance;
    return instance;
}

const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    std::lock_guard lock(mutex_);
    TypeInfo& ref = *info;
    // A later type with the same name takes over this entry; the earlier one stays reachable by
    // type.
    byName_[ref.name] = &ref;
    if (!ref.kind.empty()) byKind_[ref.kind] = &ref;
    byType_[ref.type] = std::move(info);
    return ref;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const std::type_index& type) const {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::findKind(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    auto it = byKind_.find(kind);
    return it == byKind_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

const TypeInfo* componentType(const std::string& name) { return TypeRegistry::global().find(name); }

}  // namespace engine
