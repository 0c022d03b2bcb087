/*
 * Shows the tips object once per store and removes it in either case.
 */
#include "game/shell/TipsManager.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/SharedNames.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(TipsManager);

void TipsManager::reflect(engine::TypeBuilder<TipsManager>& t) { t.field("tipsObj", &TipsManager::tipsObj); }

void TipsManager::start() {
    engine::SceneObject* tips = tipsObj.get();
    if (!tips) return;
    auto& store = runtime().store();
    // The key's presence decides, not its value.
    if (store.has(store_keys::kTips)) {
        runtime().destroy(*tips);
        return;
    }
    store.setInt(store_keys::kTips, 1);
    tips->setActive(true);
    // Delayed destruction: the tips stay visible for `kShowSeconds` and then go without a timer
    // here.
    runtime().destroy(*tips, kShowSeconds);
}

}  // namespace Quorvath
