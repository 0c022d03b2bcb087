/*
 * Switches on the panel at a given index and starts a routine that later switches it off and may
 * pass on to the review offer. Each panel has its own handle in hides_, so different panels can be
 * up together without cutting each other short. start() makes the object reachable through the
 * static instance.
 */
#include "game/services/RewardMessageManager.hpp"

#include <cstddef>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/services/InAppReviewManager.hpp"
#include "game/util/PopupParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(RewardMessageManager);

void RewardMessageManager::reflect(engine::TypeBuilder<RewardMessageManager>& t) {
    t.field("messageTranses", &RewardMessageManager::messageTranses);
    t.method("ShowMessage", &RewardMessageManager::ShowMessage);
}

void RewardMessageManager::start() { instance = this; }

void RewardMessageManager::ShowMessage(int index) {
    // The index is checked before anything is touched.
    if (index < 0 || static_cast<std::size_t>(index) >= messageTranses.size()) return;
    const auto slot = static_cast<std::size_t>(index);
    engine::SceneObject* panel = messageTranses[slot].get();
    if (!panel) return;
    popup_parts::raiseRootCanvas(*panel);
    panel->setActive(true);
    // Grown to the panel count before slot is used, so the index already checked against
    // messageTranses is in range here too.
    if (hides_.size() < messageTranses.size()) hides_.resize(messageTranses.size());
    // A show during an earlier one's 2 s gets its own full 2 s.
    stopRoutine(hides_[slot]);
    hides_[slot] = startRoutine(HideMessageAfterDelay(kShowSeconds, index));
}

engine::Routine RewardMessageManager::HideMessageAfterDelay(float delay, int index) {
    co_await engine::waitRealSeconds(delay);
    const auto slot = static_cast<std::size_t>(index);
    if (slot < messageTranses.size())
        if (engine::SceneObject* panel = messageTranses[slot].get()) panel->setActive(false);
    // Reached only when the wait runs out, so a car popup shown again after 1 s makes one offer,
    // not two.
    if (index == kCar || index == kNitro)
        if (InAppReviewManager* review = InAppReviewManager::instance.get()) review->ShowInAppReview(kReviewOfferDelay);
}

}  // namespace Quorvath
