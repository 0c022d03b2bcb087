#include "engine/ui/EventSystem.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventSystem);

void EventSystem::reflect(TypeBuilder<EventSystem>& t) { t.field("firstSelected", &EventSystem::firstSelected); }

EventSystem* EventSystem::current() {
    auto* rt = Runtime::current();
    if (!rt) return nullptr;
    for (auto* e : rt->findObjectsOfType<EventSystem>())
        if (e->enabled()) return e;
    return nullptr;
}

// Earliest hook, so a selection made by another component's enabled or start hook wins.
void EventSystem::created() {
    if (!selected_) selected_ = firstSelected;
}

}  // namespace engine
