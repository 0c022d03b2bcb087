/*
 * The component's side of the engine: it holds little logic itself and passes each request on.
 * Changes of the enabled flag go to Lifecycle, which decides on hooks; routines and delayed calls
 * go to the host's scheduler, with the component as their owner. Methods called by name are looked
 * up in the component's type table first.
 */
#include "engine/object/Component.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/ObjectHost.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Scheduler.hpp"
#include "engine/object/TypeInfo.hpp"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::typeName() const { return type_->name; }

ObjectHost* Component::host() const { return object_ ? object_->host() : nullptr; }

namespace {
// Routines and delayed calls run on the scheduler of the component's own host.
Scheduler& schedulerOf(const Component& c) { return c.host()->scheduler(); }
}  // namespace

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before Lifecycle is told, because enabledChanged reads the new flag to choose between
    // going live and going dark.
    enabled_ = on;
    Lifecycle::enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && object_->activeInHierarchy();
}

// Needs an object made under a host, as do the stop, invoke and cancel methods below: schedulerOf
// goes through host().
RoutineHandle Component::startRoutine(Routine r) { return schedulerOf(*this).startRoutine(*this, std::move(r)); }

RoutineHandle Component::startRoutine(const std::string& name, const Value& arg) {
    const MethodInfo* m = type_ ? type_->method(name) : nullptr;
    // A method that exists but doesn't return a routine is refused too; call() is the way to run
    // those.
    if (!m || !m->returnsRoutine) {
        log().error("Routine \"{}\" not found on {} of \"{}\"", name, typeName(), object_->path());
        return {};
    }
    auto r = m->invoke(type_->self(this), arg);
    if (!r) return {};
    return schedulerOf(*this).startRoutine(*this, std::move(*r), name);
}

void Component::stopRoutine(RoutineHandle h) { schedulerOf(*this).stopRoutine(h); }
void Component::stopRoutine(const std::string& name) { schedulerOf(*this).stopRoutine(*this, name); }
void Component::stopAllRoutines() { schedulerOf(*this).stopRoutinesOf(*this); }

void Component::invoke(const std::string& name, float delay) { schedulerOf(*this).invoke(*this, name, delay); }
void Component::invokeRepeating(const std::string& name, float first, float period) {
    schedulerOf(*this).invoke(*this, name, first, period);
}
void Component::cancelInvoke(const std::string& name) { schedulerOf(*this).cancelInvoke(*this, name); }
void Component::cancelInvoke() { schedulerOf(*this).cancelInvokes(*this); }
bool Component::isInvoking(const std::string& name) const { return schedulerOf(*this).isInvoking(*this, name); }

bool Component::call(const std::string& name, const Value& arg) {
    const MethodInfo* m = type_ ? type_->method(name) : nullptr;
    if (!m) return false;
    std::optional<Routine> r;
    // Caught here rather than through a std::function: delayed calls run every frame.
    try {
        r = m->invoke(type_->self(this), arg);
    } catch (const std::exception& e) {
        // After a failure r stays empty and the result is still true: it tells that the method
        // exists, not that it succeeded.
        Lifecycle::reportFailure(*object_, name.c_str(), e);
    }
    // A method that returned a routine has it started here, so callers by name needn't know which
    // kind it is.
    if (r) schedulerOf(*this).startRoutine(*this, std::move(*r), name);
    return true;
}

}  // namespace engine
