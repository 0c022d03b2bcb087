#pragma once
// Asks the player once for a store review: after a car or nitro reward the review popup is
// offered; accepting runs the store's review flow and, whatever its outcome, grants three
// rockets for the next race. "InAppRevew" = 1 once accepted: no offer and no grant after that.
#include <memory>
#include <optional>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "platform/review/ReviewFlow.hpp"

namespace Quorvath {

class InAppReviewManager : public engine::Behaviour {
public:
    static constexpr const char* kShownKey = "InAppRevew";
    static constexpr int kRewardRockets = 3;
    static constexpr const char* kRewardLog = "User received the review reward!";
    static constexpr const char* kRequestErrorLog = "RequestReviewFlow error: ";
    static constexpr const char* kLaunchErrorLog = "LaunchReviewFlow error: ";
    static constexpr const char* kFinishedEvent = "in_app_review_prompt_finished";
    static constexpr const char* kRewardValue = "InAppReview_3_Rockets";

    // Set when the object is created; reads missing once its scene is gone.
    static inline engine::Ref<InAppReviewManager> instance;

    engine::Ref<engine::SceneObject> reviewMenu;  // the review popup; its accept button calls InAppReviewButtonClicked
    std::shared_ptr<platform::ReviewManager> _reviewManager;  // made for each review flow
    std::optional<platform::ReviewInfo> _playReviewInfo;      // what a successful request gave

    static void reflect(engine::TypeBuilder<InAppReviewManager>& t);

    void created() override;

    // Offers the popup after `delaySeconds` of game time unless the player already accepted.
    void ShowInAppReview(float delaySeconds);
    void InAppReviewButtonClicked();
    void StartInAppReview();
    void OnReviewFlowFinished();
    void GiveReviewReward();
    void HideMyMenu();

    // The player accepted the prompt once (the flag is 1).
    bool accepted() const;

private:
    engine::Routine ShowAfterDelay(float delaySeconds);
    engine::Routine ReviewFlow();
};

}  // namespace Quorvath
