/*
 * Unlinks objects and components from the lists that own them. A detached object is handed to the
 * caller, while a removed component is deleted on the spot.
 */
#include "engine/object/ObjectAccess.hpp"

#include <algorithm>

#include "engine/object/Scene.hpp"
#include "engine/object/TypeInfo.hpp"

namespace engine {

std::unique_ptr<SceneObject> ObjectAccess::detach(SceneObject& o) {
    if (SceneObject* parent = o.parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &o; });
        if (it == siblings.end()) return nullptr;
        // Ownership moves out before the erase, which would otherwise delete the object.
        auto owned = std::move(*it);
        siblings.erase(it);
        owned->linkParent(nullptr);
        owned->refreshLive();
        return owned;
    }
    return o.scene_ ? o.scene_->detachRoot(o) : nullptr;
}

void ObjectAccess::removeComponent(Component& c) {
    SceneObject& o = *c.object_;
    const bool listened = c.type_ && c.type_->hasTriggerHooks;
    // Erasing deletes the component: nothing of it is read after.
    if (std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }) && listened)
        --o.triggerListeners_;
}

}  // namespace engine
