/*
 * Decides which hooks a component is due when its object, its enabled flag or its place in the
 * tree changes. All routes lead to goLive or goDark, which use the created and enabledHookDone
 * flags to run created once and to pair onEnabled with onDisabled. Passes over a subtree collect
 * Refs first, then check each component again just before its turn, since an earlier hook may have
 * destroyed or switched it. Exceptions derived from std::exception end in the log.
 */
#include "engine/object/Lifecycle.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/MissingPart.hpp"
#include "engine/object/ObjectAccess.hpp"
#include "engine/object/ObjectHost.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Scheduler.hpp"
#include "engine/object/TypeInfo.hpp"

namespace engine {

void Lifecycle::reportFailure(SceneObject& o, const char* hook, const std::exception& e) {
    if (dynamic_cast<const MissingPart*>(&e)) log().error("{} is missing ({} of \"{}\")", e.what(), hook, o.path());
    else log().error("{} of \"{}\" failed: {}", hook, o.path(), e.what());
}

void Lifecycle::guardedCall(SceneObject& o, const char* hook, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportFailure(o, hook, e);
    }
}

void Lifecycle::guarded(Component& c, const char* hook, const std::function<void()>& f) {
    guardedCall(c.object(), hook, f);
}

void Lifecycle::goLive(Component& c) {
    if (c.destroying()) return;
    if (!ObjectAccess::created(c)) {
        // Set before the hook, which may come back here through setEnabled. If created() calls
        // setEnabled(false), goDark finds no onEnabled to undo, and the check below then skips
        // onEnabled.
        ObjectAccess::created(c) = true;
        if (auto* host = c.object().host()) host->track(c);
        guarded(c, "created", [&] { c.created(); });
    }
    // Read after created() has run, since that hook may deactivate the object or mark it for
    // destruction.
    const bool live = c.object().activeInHierarchy() && !c.object().pendingDestroy();
    if (c.enabled() && !ObjectAccess::enabledHookDone(c) && live) {
        ObjectAccess::enabledHookDone(c) = true;
        guarded(c, "enabled", [&] { c.onEnabled(); });
    }
    if (!c.started() && c.enabled() && live)
        if (auto* host = c.object().host()) host->startDue(c);
}

void Lifecycle::goDark(Component& c) {
    if (ObjectAccess::enabledHookDone(c)) {
        // Cleared before the hook, so disabling again from inside onDisabled doesn't run it twice.
        ObjectAccess::enabledHookDone(c) = false;
        guarded(c, "disabled", [&] { c.onDisabled(); });
    }
}

void Lifecycle::activated(SceneObject& root) {
    // Collect first: hooks may change the tree while we walk it.
    ScratchVector<Ref<Component>> local;
    auto* host = root.host();
    // Objects without a host have no shared scratch list and use the local one.
    auto comps = (host ? host->componentScratch() : local).take();
    root.visit(
        [&](const SceneObject& o) {
            for (auto& c : o.components()) comps->emplace_back(c.get());
        },
        false);
    for (auto& r : *comps)
        if (Component* c = r.get(); c && c->object().activeInHierarchy()) goLive(*c);
}

void Lifecycle::deactivated(SceneObject& root) {
    ScratchVector<Ref<Component>> local;
    auto* host = root.host();
    auto comps = (host ? host->componentScratch() : local).take();
    root.visit([&](const SceneObject& o) {
        for (auto& c : o.components()) comps->emplace_back(c.get());
    });
    for (auto& r : *comps) {
        Component* c = r.get();
        // Gone, or made active again by an earlier hook in this pass: it must keep its routines
        // and its enabled state.
        if (!c || c->object().activeInHierarchy()) continue;
        // Routines belong to the object: deactivating it ends them.
        if (host) host->scheduler().stopRoutinesOf(*c);
        goDark(*c);
    }
}

void Lifecycle::componentAdded(Component& c) {
    if (c.object().activeInHierarchy()) goLive(c);
}

void Lifecycle::enabledChanged(Component& c) {
    // Before created() has run there is nothing to switch; goLive reads the flag when the
    // component's turn comes.
    if (!ObjectAccess::created(c) || c.destroying()) return;
    if (c.enabled()) goLive(c);
    else goDark(c);
}

void Lifecycle::childrenChanged(SceneObject& parent) {
    if (parent.pendingDestroy()) return;
    // Most parents hold no listener: then nothing is collected or allocated.
    bool any = false;
    for (auto& c : parent.components()) any = any || c->type().hasChildrenChanged;
    if (!any) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : parent.components())
        if (c->type().hasChildrenChanged) comps.emplace_back(c.get());
    // An earlier listener may have disabled or destroyed this one, so its state is checked at the
    // last moment.
    for (auto& r : comps)
        if (Component* c = r.get(); c && !c->destroying() && ObjectAccess::enabledHookDone(*c))
            guarded(*c, "childrenChanged", [c] { c->childrenChanged(); });
}

}  // namespace engine
