/*
 * Switches a shared panel on with one of its two messages and lets a delayed routine switch it
 * off, with hide_ holding the one pending hide so that a new show replaces it.
 */
#include "game/services/IapMessageManager.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/util/PopupParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(IapMessageManager);

void IapMessageManager::reflect(engine::TypeBuilder<IapMessageManager>& t) {
    t.field("messageTrans", &IapMessageManager::messageTrans);
    t.method("ShowMessage", &IapMessageManager::ShowMessage);
}

void IapMessageManager::start() { instance = this; }

void IapMessageManager::ShowMessage(bool result) {
    engine::SceneObject* panel = messageTrans.get();
    if (!panel) return;
    popup_parts::raiseRootCanvas(*panel);
    panel->setActive(true);
    // Both children are set on each show, because the panel keeps what the last one left: after a
    // success, false switches child 1 off and child 2 on.
    if (engine::SceneObject* success = panel->child(kSuccessChild)) success->setActive(result);
    if (engine::SceneObject* failure = panel->child(kFailureChild)) failure->setActive(!result);
    // A show during an earlier one's 2 s gets its own full 2 s.
    stopRoutine(hide_);
    hide_ = startRoutine(HideMessageAfterDelay(kShowSeconds));
}

engine::Routine IapMessageManager::HideMessageAfterDelay(float delay) {
    co_await engine::waitRealSeconds(delay);
    if (engine::SceneObject* panel = messageTrans.get()) panel->setActive(false);
}

}  // namespace Quorvath
