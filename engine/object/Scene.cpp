/*
 * Owns the root objects of a scene and keeps their scene pointer and live state in step as they
 * are added and detached.
 */
#include "engine/object/Scene.hpp"

#include "engine/object/SceneObject.hpp"

namespace engine {

// Defined here because deleting the roots needs the complete SceneObject type.
Scene::~Scene() = default;

SceneObject& Scene::addRoot(std::unique_ptr<SceneObject> o) {
    o->linkParent(nullptr);
    o->scene_ = this;
    // Must follow the scene_ assignment, from which a root's live state is worked out.
    o->refreshLive();
    roots_.push_back(std::move(o));
    return *roots_.back();
}

std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject& o) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == &o) {
            auto out = std::move(*it);
            roots_.erase(it);
            out->scene_ = nullptr;
            out->refreshLive();
            return out;
        }
    }
    return nullptr;
}

SceneObject* Scene::find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != head) continue;
        if (slash == std::string::npos) return r.get();
        // A miss moves on to the next root of the same name: with two roots "A", "A/B" finds the B
        // under the second if the first has none.
        if (auto* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace engine
