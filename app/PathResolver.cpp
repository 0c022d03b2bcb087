/*
 * Turns the text that names an object into a pointer, choosing by prefix between a tag lookup, a
 * component search and a path lookup. The component search walks the object trees of the runtime's
 * scenes and serves both the "type:" form and outside callers who want the whole list.
 */
#include "app/PathResolver.hpp"

#include "engine/object/Scene.hpp"
#include "engine/object/SceneObject.hpp"

namespace quorvath_app {

namespace {
constexpr const char* kTagPrefix = "tag:";
constexpr const char* kTypePrefix = "type:";

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

engine::SceneObject* PathResolver::resolve(const std::string& path) const {
    if (path.empty()) return nullptr;
    if (startsWith(path, kTagPrefix)) return rt_.findWithTag(path.substr(std::string(kTagPrefix).size()));
    if (startsWith(path, kTypePrefix)) return firstWithComponent(path.substr(std::string(kTypePrefix).size()));
    engine::SceneObject* o = rt_.findByPath(path);
    // An object awaiting destruction counts as not found.
    return o && !o->pendingDestroy() ? o : nullptr;
}

engine::Component* PathResolver::component(const engine::SceneObject& o, const std::string& typeName) {
    return o.getComponent(typeName);
}

std::vector<engine::Component*> PathResolver::componentsOfType(const std::string& typeName,
                                                               bool includeInactive) const {
    std::vector<engine::Component*> out;
    for (engine::Scene* s : rt_.scenes())
        for (auto& root : s->roots())
            root->visit(
                [&](const engine::SceneObject& o) {
                    if (o.pendingDestroy() || (!includeInactive && !o.activeInHierarchy())) return;
                    // An object carrying two components of this type is listed twice.
                    for (auto& c : o.components())
                        if (c->typeName() == typeName) out.push_back(c.get());
                },
                includeInactive);
    return out;
}

engine::SceneObject* PathResolver::firstWithComponent(const std::string& typeName) const {
    // The second pass covers active objects too, but it runs only when the first found none, so
    // its first hit is an inactive object.
    for (bool includeInactive : {false, true}) {
        auto found = componentsOfType(typeName, includeInactive);
        if (!found.empty()) return &found.front()->object();
    }
    return nullptr;
}

}  // namespace quorvath_app
