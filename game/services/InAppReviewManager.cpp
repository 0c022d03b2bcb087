#include "game/services/InAppReviewManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/SharedNames.hpp"
#include "game/services/RewardMessageManager.hpp"
#include "platform/analytics/Analytics.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(InAppReviewManager);

void InAppReviewManager::reflect(engine::TypeBuilder<InAppReviewManager>& t) {
    t.field("reviewMenu", &InAppReviewManager::reviewMenu);
    t.method("ShowInAppReview", &InAppReviewManager::ShowInAppReview)
        .method("InAppReviewButtonClicked", &InAppReviewManager::InAppReviewButtonClicked)
        .method("StartInAppReview", &InAppReviewManager::StartInAppReview)
        .method("OnReviewFlowFinished", &InAppReviewManager::OnReviewFlowFinished)
        .method("GiveReviewReward", &InAppReviewManager::GiveReviewReward)
        .method("HideMyMenu", &InAppReviewManager::HideMyMenu);
}

void InAppReviewManager::created() {
    instance = this;
    auto& store = runtime().store();
    if (!store.has(kShownKey)) store.setInt(kShownKey, 0);
}

bool InAppReviewManager::accepted() const { return runtime().store().getInt(kShownKey, 0) == 1; }

void InAppReviewManager::ShowInAppReview(float delaySeconds) {
    if (accepted()) return;
    startRoutine(ShowAfterDelay(delaySeconds));
}

engine::Routine InAppReviewManager::ShowAfterDelay(float delaySeconds) {
    co_await engine::waitSeconds(delaySeconds);
    // Accepted during the wait (an earlier offer): this one must not show, or it would grant again.
    if (accepted()) co_return;
    if (engine::SceneObject* menu = reviewMenu.get()) menu->setActive(true);
}

void InAppReviewManager::InAppReviewButtonClicked() {
    // A popup left open from before the player accepted: close it without a second flow.
    if (accepted()) {
        HideMyMenu();
        return;
    }
    StartInAppReview();
}

void InAppReviewManager::StartInAppReview() {
    auto& store = runtime().store();
    store.setInt(kShownKey, 1);
    store.save();
    startRoutine(ReviewFlow());
}

engine::Routine InAppReviewManager::ReviewFlow() {
    // The operations live at the routine's own scope and the waits see them through plain
    // pointers: a shared pointer copied into a wait's temporary is released twice by this
    // compiler's coroutines.
    std::shared_ptr<platform::ReviewOperation> request;
    std::shared_ptr<platform::ReviewOperation> launch;
    auto* service = runtime().service<platform::ReviewFlow>();
    if (!service) {
        engine::log().warning("{}no review service", kRequestErrorLog);
        OnReviewFlowFinished();
        co_return;
    }
    // 1. A new manager, and its request.
    _reviewManager = service->createManager();
    request = _reviewManager->requestReviewFlow();
    co_await engine::waitUntil([op = request.get()] { return op->isDone; });
    if (request->error != platform::ReviewErrorCode::NoError) {
        // 2. A failed request skips the launch.
        engine::log().warning("{}{}", kRequestErrorLog, platform::reviewErrorName(request->error));
        OnReviewFlowFinished();
        co_return;
    }
    // 3. Launch with what the request gave.
    _playReviewInfo = request->info;
    launch = _reviewManager->launchReviewFlow(_playReviewInfo.value_or(platform::ReviewInfo{}));
    co_await engine::waitUntil([op = launch.get()] { return op->isDone; });
    if (launch->error != platform::ReviewErrorCode::NoError)
        engine::log().warning("{}{}", kLaunchErrorLog, platform::reviewErrorName(launch->error));
    // 4. Rewarded whatever the outcome.
    OnReviewFlowFinished();
}

void InAppReviewManager::OnReviewFlowFinished() {
    if (auto* analytics = runtime().service<platform::Analytics>()) analytics->logEvent(kFinishedEvent);
    GiveReviewReward();
}

void InAppReviewManager::GiveReviewReward() {
    engine::log().info("{}", kRewardLog);
    // The prompt counts as shown exactly when its reward is kept.
    runtime().store().commit(
        engine::StoreBatch{}.setInt(kShownKey, 1).setInt(store_keys::kRocketsReward, kRewardRockets));
    if (RewardMessageManager* messages = RewardMessageManager::instance.get())
        messages->ShowMessage(RewardMessageManager::kThreeRockets);
    if (auto* analytics = runtime().service<platform::Analytics>())
        analytics->logEvent(analytics_events::kRewardGranted, analytics_events::kRewardParam, kRewardValue);
    HideMyMenu();
}

void InAppReviewManager::HideMyMenu() {
    if (engine::SceneObject* menu = reviewMenu.get()) menu->setActive(false);
}

}  // namespace Quorvath
