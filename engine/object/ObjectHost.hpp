#pragma once
// What live objects need from the runtime that runs them: a place in the frame loop and a
// scheduler for their routines and delayed calls, and the index of objects by tag. The
// runtime is the one implementation.
#include <utility>

#include "engine/base/Ref.hpp"
#include "engine/base/ScratchVector.hpp"
#include "engine/object/TagIndex.hpp"

namespace engine {

class Component;
class Scheduler;

class ObjectHost {
public:
    // The host of this process; nullptr when none exists.
    static ObjectHost* current();

    // A component that got its created hook joins the frame loop.
    virtual void track(Component& c) = 0;
    virtual Scheduler& scheduler() = 0;
    // A created component may be due its start hook (created, enabled or activated).
    virtual void startDue(Component& c) = 0;
    // Every object made under this host, by tag; it outlives the objects it lists.
    TagIndex& tags() { return tags_; }
    const TagIndex& tags() const { return tags_; }
    // Reused lists of components for the hook passes over a subtree (activation, destruction).
    ScratchVector<Ref<Component>>& componentScratch() { return componentScratch_; }
    // Reused original → copy pairs while an object tree is copied.
    ScratchVector<std::pair<const void*, void*>>& cloneScratch() { return cloneScratch_; }

protected:
    // The newest host becomes current; it stops being current when destroyed.
    ObjectHost();
    virtual ~ObjectHost();
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;

private:
    static ObjectHost* current_;
    TagIndex tags_;
    ScratchVector<Ref<Component>> componentScratch_;
    ScratchVector<std::pair<const void*, void*>> cloneScratch_;
};

}  // namespace engine
