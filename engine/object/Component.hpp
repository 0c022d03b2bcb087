#pragma once
// Base of every behaviour attached to a scene object. Hooks are optional overrides.
#include <string>

#include "engine/base/MissingPart.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/base/Value.hpp"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct TypeInfo;
class ObjectHost;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const;
    // The host its object was made under (nullptr for an object made without one).
    ObjectHost* host() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in hierarchy, and not yet destroyed.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // Destroyed at the end of this frame: hooks and lookups skip it.
    bool destroying() const { return destroying_; }

    // Step routines, owned by this component's object.
    RoutineHandle startRoutine(Routine r);
    // Starts a routine method from the reflection table by name.
    RoutineHandle startRoutine(const std::string& name, const Value& arg = {});
    void stopRoutine(RoutineHandle h);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

    // Delayed calls by name, on game time.
    void invoke(const std::string& name, float delay);
    void invokeRepeating(const std::string& name, float first, float period);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    // Calls a reflected method of this component by name. False if it has none.
    bool call(const std::string& name, const Value& arg = {});

    // Hooks, in the order the engine may call them.
    virtual void created() {}
    virtual void onEnabled() {}
    virtual void start() {}
    virtual void frame() {}
    virtual void lateFrame() {}
    virtual void physicsStep() {}
    virtual void triggerEnter(Collider&) {}
    virtual void triggerStay(Collider&) {}
    virtual void triggerExit(Collider&) {}
    virtual void pointerEnter() {}
    virtual void pointerExit() {}
    virtual void pointerDown() {}
    virtual void pointerUp() {}
    virtual void pointerUpAsButton() {}
    // A child of this object was added, removed, activated or deactivated (while this
    // component is live and enabled).
    virtual void childrenChanged() {}
    virtual void onDisabled() {}
    virtual void destroyed() {}

private:
    friend class SceneObject;  // attaches
    friend class ObjectAccess;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledHookDone_ = false;  // onEnabled ran and onDisabled has not
    bool destroying_ = false;
    long slot_ = -1;                    // index in the runtime's frame list
    long hookSlots_[3] = {-1, -1, -1};  // index in the runtime's per-hook lists
};

}  // namespace engine
