#pragma once
// The main menu's side of the daily-reward calendar: it listens for claims and turns a
// claimed day into coins, power-up grants, the reward car or the reward character with the
// matching popup and analytics event, lights the reward-ready badge once a claim is due and
// hides it after the claim, and opens the calendar from the menu's button.
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class DailyRewardManager : public engine::Behaviour {
public:
    static constexpr const char* kPoll = "CheckIfRewardReady";
    static constexpr float kPollSeconds = 1;
    static constexpr int kDailyBonusCoins = 250;
    static constexpr const char* kShowEvent = "DailyRewardShowed_ButtonClikced";

    engine::Ref<engine::SceneObject> rewardIsReadyMessage;  // the badge on the menu's calendar button

    static void reflect(engine::TypeBuilder<DailyRewardManager>& t);

    void start() override;

    // The calendar's claim listener.
    void CalendarButtonClicked(int dayNumber, int reward, const std::string& rewardSprite,
                               const std::string& rewardStringValue);
    void GetValueRewardNow(int rewardValue);
    void GetStringRewardNow(const std::string& rewardStringVal);
    void CheckIfRewardReady();
    void ShowCalendar();

private:
    void startPolling();
};

}  // namespace Quorvath
