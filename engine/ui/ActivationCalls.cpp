#include "engine/ui/ActivationCalls.hpp"

#include <fmt/format.h>

#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(ActivationCalls);

void ActivationCalls::reflect(TypeBuilder<ActivationCalls>& t) { t.field("onEnable", &ActivationCalls::bindings); }

void ActivationCalls::onEnabled() {
    const std::string owner = fmt::format("Calls on showing \"{}\"", object().path());
    // A copy: a call may change the list; that counts from the next activation.
    const auto calls = bindings;
    for (const auto& b : calls) b.invoke(owner);
}

}  // namespace engine
