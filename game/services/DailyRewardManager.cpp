#include "game/services/DailyRewardManager.hpp"

#include <array>

#include "engine/base/Log.hpp"
#include "engine/base/LogSafe.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/SharedNames.hpp"
#include "game/menu/MainMenuManager.hpp"
#include "game/services/IapMessageManager.hpp"
#include "game/services/RewardMessageManager.hpp"
#include "game/util/Saturating.hpp"
#include "platform/analytics/Analytics.hpp"
#include "platform/calendar/RewardCalendar.hpp"

namespace Quorvath {

namespace {

// A named reward: the store key it sets (to `count`), its popup and its analytics value.
struct NamedReward {
    const char* name;
    const char* key;
    int count;
    int popup;
    const char* analyticsValue;
};

// "Daily Bonus" has its own steps; its key is unused here.
constexpr const char* kDailyBonus = "Daily Bonus";
constexpr std::array<NamedReward, 7> kNamedRewards{{
    {"3 Rockets", store_keys::kRocketsReward, 3, RewardMessageManager::kThreeRockets, "3_Rockets"},
    {"3 Mines", store_keys::kMinesReward, 3, RewardMessageManager::kThreeMines, "3_Mines"},
    {"Car", "NissanNavara_0", 1, RewardMessageManager::kCar, "NissanNavara_0"},
    {kDailyBonus, nullptr, 0, RewardMessageManager::kDailyBonus, "Daily_Bonus"},
    {"5 Nitro", store_keys::kNitroReward, 3, RewardMessageManager::kNitro, "5_Nitro"},  // three, as the panel says
    {"Character", "Monkey_0", 1, RewardMessageManager::kCharacter, "Monkey_0"},
    {"5 Rockets", store_keys::kRocketsReward, 5, RewardMessageManager::kFiveRockets, "5_Rockets"},
}};

void showRewardPopup(int index) {
    if (RewardMessageManager* messages = RewardMessageManager::instance.get()) messages->ShowMessage(index);
}

void refreshCoins() {
    if (MainMenuManager* menu = MainMenuManager::instance.get()) menu->UpdateCoinsText();
}

}  // namespace

ENGINE_REGISTER_COMPONENT(DailyRewardManager);

void DailyRewardManager::reflect(engine::TypeBuilder<DailyRewardManager>& t) {
    t.field("rewardIsReadyMessage", &DailyRewardManager::rewardIsReadyMessage);
    t.method("GetValueRewardNow", &DailyRewardManager::GetValueRewardNow)
        .method("GetStringRewardNow", &DailyRewardManager::GetStringRewardNow)
        .method(kPoll, &DailyRewardManager::CheckIfRewardReady)
        .method("ShowCalendar", &DailyRewardManager::ShowCalendar);
}

void DailyRewardManager::start() {
    if (auto* calendar = runtime().service<platform::RewardCalendar>()) {
        engine::Ref<DailyRewardManager> self = this;
        calendar->setClaimListener([self](int day, int value, const std::string& picture, const std::string& name) {
            if (self) self->CalendarButtonClicked(day, value, picture, name);
        });
    }
    startPolling();
}

void DailyRewardManager::startPolling() {
    if (!isInvoking(kPoll)) invokeRepeating(kPoll, kPollSeconds, kPollSeconds);
}

void DailyRewardManager::CalendarButtonClicked(int dayNumber, int reward, const std::string& rewardSprite,
                                               const std::string& rewardStringValue) {
    (void)rewardSprite;
    engine::log().info("Click {} = {}", dayNumber, reward);
    if (reward >= 1) GetValueRewardNow(reward);
    else GetStringRewardNow(rewardStringValue);
    engine::log().info("The Reward iS{}", reward);
    engine::log().info("The Reward iS{}", engine::logSafe(rewardStringValue));
    // Claimed: the badge goes, and the poll watches for the next day's claim.
    if (engine::SceneObject* badge = rewardIsReadyMessage.get()) badge->setActive(false);
    startPolling();
}

void DailyRewardManager::GetValueRewardNow(int rewardValue) {
    auto& store = runtime().store();
    store.setInt(store_keys::kMoney, saturating::add(store.getInt(store_keys::kMoney, 0), rewardValue));
    refreshCoins();
    if (IapMessageManager* message = IapMessageManager::instance.get()) message->ShowMessage(true);
}

void DailyRewardManager::GetStringRewardNow(const std::string& rewardStringVal) {
    const NamedReward* row = nullptr;
    for (const auto& r : kNamedRewards)
        if (rewardStringVal == r.name) row = &r;
    if (!row) return;
    auto& store = runtime().store();
    if (rewardStringVal == kDailyBonus) {
        store.setInt(store_keys::kMoney, saturating::add(store.getInt(store_keys::kMoney, 0), kDailyBonusCoins));
        refreshCoins();
        showRewardPopup(row->popup);
        store.setInt(store_keys::kRocketsReward, 1);
        store.setInt(store_keys::kMinesReward, 1);
        store.setInt(store_keys::kNitroReward, 1);
    } else {
        store.setInt(row->key, row->count);
        showRewardPopup(row->popup);
    }
    if (auto* analytics = runtime().service<platform::Analytics>())
        analytics->logEvent(analytics_events::kRewardGranted, analytics_events::kRewardParam, row->analyticsValue);
}

void DailyRewardManager::CheckIfRewardReady() {
    if (runtime().store().getInt(store_keys::kFirstOpen, 0) == 0) return;
    auto* calendar = runtime().service<platform::RewardCalendar>();
    // A calendar without days has nothing to claim: no badge.
    if (!calendar || calendar->days().empty()) return;
    // The whole time left, days included: a wait of exactly one day is not "ready".
    if (calendar->timeUntilNextClaim().totalSeconds() != 0) return;
    engine::log().info("REWARD IS READY");
    if (runtime().findObjectOfType<platform::CalendarPopupView>())
        engine::log().info("CalendarPopup is present in the scene!");
    else if (engine::SceneObject* badge = rewardIsReadyMessage.get())
        badge->setActive(true);
    cancelInvoke(kPoll);
}

void DailyRewardManager::ShowCalendar() {
    if (auto* calendar = runtime().service<platform::RewardCalendar>()) calendar->showPopup();
    if (auto* analytics = runtime().service<platform::Analytics>()) analytics->logEvent(kShowEvent);
}

}  // namespace Quorvath
