/*
 * Each time the component is enabled, makes selectedButton the current event system's selected
 * object; without a button or an event system the selection is left alone.
 */
#include "game/race/ZelkSelectButton.hpp"

#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkSelectButton);

void ZelkSelectButton::reflect(engine::TypeBuilder<ZelkSelectButton>& t) {
    t.field("selectedButton", &ZelkSelectButton::selectedButton);
}

void ZelkSelectButton::onEnabled() {
    engine::SceneObject* button = selectedButton.get();
    if (!button) return;
    if (engine::EventSystem* events = engine::EventSystem::current()) events->setSelectedObject(button);
}

}  // namespace Quorvath
