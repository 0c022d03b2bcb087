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

namespace {
Scheduler& scheduler() { return ObjectHost::current()->scheduler(); }
}  // namespace

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Lifecycle::enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine r) { return scheduler().startRoutine(*this, std::move(r)); }

RoutineHandle Component::startRoutine(const std::string& name, const Value& arg) {
    const MethodInfo* m = type_ ? type_->method(name) : nullptr;
    if (!m || !m->returnsRoutine) {
        log().error("Routine \"{}\" not found on {} of \"{}\"", name, typeName(), object_->path());
        return {};
    }
    auto r = m->invoke(type_->self(this), arg);
    if (!r) return {};
    return scheduler().startRoutine(*this, std::move(*r), name);
}

void Component::stopRoutine(RoutineHandle h) { scheduler().stopRoutine(h); }
void Component::stopRoutine(const std::string& name) { scheduler().stopRoutine(*this, name); }
void Component::stopAllRoutines() { scheduler().stopRoutinesOf(*this); }

void Component::invoke(const std::string& name, float delay) { scheduler().invoke(*this, name, delay); }
void Component::invokeRepeating(const std::string& name, float first, float period) {
    scheduler().invoke(*this, name, first, period);
}
void Component::cancelInvoke(const std::string& name) { scheduler().cancelInvoke(*this, name); }
void Component::cancelInvoke() { scheduler().cancelInvokes(*this); }
bool Component::isInvoking(const std::string& name) const { return scheduler().isInvoking(*this, name); }

bool Component::call(const std::string& name, const Value& arg) {
    const MethodInfo* m = type_ ? type_->method(name) : nullptr;
    if (!m) return false;
    std::optional<Routine> r;
    // Caught here rather than through a std::function: delayed calls run every frame.
    try {
        r = m->invoke(type_->self(this), arg);
    } catch (const std::exception& e) {
        Lifecycle::reportFailure(*object_, name.c_str(), e);
    }
    if (r) scheduler().startRoutine(*this, std::move(*r), name);
    return true;
}

}  // namespace engine
