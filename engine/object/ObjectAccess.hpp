#pragma once
// Internal: the state beneath the public API of objects and components that the lifecycle,
// the frame loop and the builders (reading data, copying) keep. Edits made here run no hooks.
// Nothing else uses it.
#include <memory>

#include "engine/object/Component.hpp"
#include "engine/object/SceneObject.hpp"

namespace engine {

struct TypeInfo;

class ObjectAccess {
public:
    // Component state the lifecycle and the frame loop keep.
    static bool& created(Component& c) { return c.created_; }
    static bool& started(Component& c) { return c.started_; }
    static bool& enabledHookDone(Component& c) { return c.enabledHookDone_; }  // onEnabled ran, onDisabled not yet
    static bool& destroying(Component& c) { return c.destroying_; }
    static bool& enabledFlag(Component& c) { return c.enabled_; }
    static long& slot(Component& c) { return c.slot_; }  // index in the runtime's frame list
    static long& hookSlot(Component& c, int list) { return c.hookSlots_[list]; }

    // Building a tree that is not live yet.
    static void setActiveFlag(SceneObject& o, bool on) {
        o.active_ = on;
        o.refreshLive();
    }
    static void appendChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
        child->linkParent(&parent);
        child->refreshLive();
        child->transform_.joinedParent();
        parent.children_.push_back(std::move(child));
    }
    // Room for what a copy will hold, so building it grows each list once.
    static void reserve(SceneObject& o, size_t components, size_t children) {
        o.components_.reserve(components);
        o.children_.reserve(children);
    }
    static void attach(SceneObject& o, std::unique_ptr<Component> c, const TypeInfo& type) {
        o.attach(std::move(c), type);
    }

    // Taking apart what is being destroyed.
    static void markPendingDestroy(SceneObject& o) { o.pendingDestroy_ = true; }
    // Removes `o` from its parent or its scene; the caller owns it (or lets it go).
    static std::unique_ptr<SceneObject> detach(SceneObject& o);
    static void removeComponent(Component& c);
};

}  // namespace engine
