#pragma once
// The main menu's side of the daily-reward calendar: it listens for claims and turns a
// claimed day into coins, power-up grants, the reward car or the reward character with the
// matching popup and analytics event, lights the reward-ready badge once a claim is due and
// hides it after the claim, and opens the calendar from the menu's button.
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/store/StoreBatch.hpp"

namespace Quorvath {

class DailyRewardManager : public engine::Behaviour {
public:
    static constexpr const char* kPoll = "CheckIfRewardReady";
    static constexpr float kPollSeconds = 1;
    static constexpr int kDailyBonusCoins = 250;
    static constexpr const char* kShowEvent = "DailyRewardShowed_ButtonClikced";

    struct NamedReward;  // a row of the table of named rewards

    engine::Ref<engine::SceneObject> rewardIsReadyMessage;  // the badge on the menu's calendar button

    static void reflect(engine::TypeBuilder<DailyRewardManager>& t);

    void start() override;

    // A claimed day's grant, with only the reward's own writes.
    void CalendarButtonClicked(int dayNumber, int reward, const std::string& rewardSprite,
                               const std::string& rewardStringValue);
    // The calendar's claim listener: the reward's writes join `claim`, all are committed in one
    // batch, and only then come the popups, the coin text and the analytics event. False when
    // the store could not keep them: nothing was granted and nothing was claimed.
    bool GrantClaim(int dayNumber, int reward, const std::string& rewardStringValue, engine::StoreBatch& claim);
    void GetValueRewardNow(int rewardValue);
    void GetStringRewardNow(const std::string& rewardStringVal);
    void CheckIfRewardReady();
    void ShowCalendar();

private:
    void startPolling();
    // Add a reward's writes to `writes`; the named one answers its row (null: not a reward).
    void addValueReward(int rewardValue, engine::StoreBatch& writes);
    const NamedReward* addNamedReward(const std::string& name, engine::StoreBatch& writes);
    // What the player sees and the analytics hear once the reward is saved.
    void showValueReward();
    void showNamedReward(const NamedReward& row);
};

}  // namespace Quorvath
