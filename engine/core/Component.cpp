/*
 * Gives a component its own face on the runtime. Routines and delayed calls are passed on with the
 * component as owner, which is how they can later be stopped by owner and name. Methods named by a
 * string are looked up in the type's reflection data and invoked from there.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/reflect/TypeInfo.hpp"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::typeName() const { return type_->name; }

// A runtime must exist by now, since current gives nullptr when there is none.
Runtime& Component::runtime() const { return *Runtime::current(); }

void Component::setEnabled(bool on) {
    // Setting the same value again must not reach Lifecycle, which is told of real changes only.
    if (enabled_ == on) return;
    enabled_ = on;
    Lifecycle::enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine r) { return runtime().startRoutine(*this, std::move(r)); }

RoutineHandle Component::startRoutine(const std::string& name, const Value& arg) {
    const MethodInfo* m = type_ ? type_->method(name) : nullptr;
    if (!m || !m->returnsRoutine) {
        log().error("Routine \"{}\" not found on {} of \"{}\"", name, typeName(), object_->path());
        return {};
    }
    auto r = m->invoke(type_->self(this), arg);
    if (!r) return {};
    // The name goes along so that stopRoutine can find the routine by it.
    return runtime().startRoutine(*this, std::move(*r), name);
}

void Component::stopRoutine(RoutineHandle h) { runtime().stopRoutine(h); }
void Component::stopRoutine(const std::string& name) { runtime().stopRoutine(*this, name); }
void Component::stopAllRoutines() { runtime().stopRoutinesOf(*this); }

void Component::invoke(const std::string& name, float delay) { runtime().invoke(*this, name, delay); }
void Component::invokeRepeating(const std::string& name, float first, float period) {
    runtime().invoke(*this, name, first, period);
}
void Component::cancelInvoke(const std::string& name) { runtime().cancelInvoke(*this, name); }
void Component::cancelInvoke() { runtime().cancelInvokes(*this); }
bool Component::isInvoking(const std::string& name) const { return runtime().isInvoking(*this, name); }

// True means the method exists, not that it did anything. A routine it returns is kept outside the
// guarded call and started afterwards; a plain method leaves r empty.
bool Component::call(const std::string& name, const Value& arg) {
    const MethodInfo* m = type_ ? type_->method(name) : nullptr;
    if (!m) return false;
    std::optional<Routine> r;
    Lifecycle::guarded(*this, name.c_str(), [&] { r = m->invoke(type_->self(this), arg); });
    if (r) runtime().startRoutine(*this, std::move(*r), name);
    return true;
}

}  // namespace engine
