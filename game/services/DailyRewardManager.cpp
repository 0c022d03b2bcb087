/*
 * Grants daily rewards in two steps: the add functions put a reward's writes in a batch, and the
 * show functions run only after the store has committed it, so no popup announces a reward that
 * was not saved. Calendar claims arrive through the listener set in start and bring their own
 * batch; the reflected Get methods build one themselves. A one-second poll looks for the next due
 * claim, stops itself once it finds one, and is started again by a granted claim. Saved state
 * lives in the key-value store, so balances are read afresh for each grant.
 */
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

// A named reward: the store key it sets (to `count`), its popup and its analytics value.
struct DailyRewardManager::NamedReward {
    const char* name;
    const char* key;
    int count;
    int popup;
    const char* analyticsValue;
};

namespace {

using NamedReward = DailyRewardManager::NamedReward;

// "Daily Bonus" has its own steps; its key is unused here.
constexpr const char* kDailyBonus = "Daily Bonus";
// Rows are found by exact name, so a name sent by the calendar has to match one here character for
// character. The name, the granted count and the analytics value are independent columns.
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
    // The poll is registered under kPoll, the same string that startPolling and CheckIfRewardReady
    // pass to the timer calls.
    t.method("GetValueRewardNow", &DailyRewardManager::GetValueRewardNow)
        .method("GetStringRewardNow", &DailyRewardManager::GetStringRewardNow)
        .method(kPoll, &DailyRewardManager::CheckIfRewardReady)
        .method("ShowCalendar", &DailyRewardManager::ShowCalendar);
}

void DailyRewardManager::start() {
    if (auto* calendar = runtime().service<platform::RewardCalendar>()) {
        engine::Ref<DailyRewardManager> self = this;
        // The listener holds a Ref and tests it on each call, because the calendar service may
        // call after this object is gone. It then answers false, the same answer as a failed save.
        calendar->setClaimListener(
            [self](int day, int value, const std::string&, const std::string& name, engine::StoreBatch& claim) {
                return self && self->GrantClaim(day, value, name, claim);
            });
    }
    startPolling();
}

void DailyRewardManager::startPolling() {
    // Both start and every granted claim come here; the check keeps a running poll from being
    // doubled. The first look comes one second after the start, not at once.
    if (!isInvoking(kPoll)) invokeRepeating(kPoll, kPollSeconds, kPollSeconds);
}

void DailyRewardManager::CalendarButtonClicked(int dayNumber, int reward, const std::string& rewardSprite,
                                               const std::string& rewardStringValue) {
    (void)rewardSprite;
    // The batch starts empty, so no claim writes of the calendar are saved with the reward on this
    // path.
    engine::StoreBatch writes;
    GrantClaim(dayNumber, reward, rewardStringValue, writes);
}

// A reward of 1 or more is an amount of coins and the name is ignored; 0 or less means the name
// selects the reward. With 1200 coins saved, reward 500 queues a balance of 1700, while reward 0
// with "3 Mines" queues 3 under the mines key. The reward's writes join those already in the
// batch, so one commit keeps or loses them together.
bool DailyRewardManager::GrantClaim(int dayNumber, int reward, const std::string& rewardStringValue,
                                    engine::StoreBatch& claim) {
    engine::log().info("Click {} = {}", dayNumber, reward);
    const NamedReward* row = nullptr;
    if (reward >= 1) addValueReward(reward, claim);
    else row = addNamedReward(rewardStringValue, claim);
    // This has to come before the popups, the badge and the poll: on failure the method leaves
    // with all of them untouched.
    if (!runtime().store().commit(claim)) {
        engine::log().error("The reward of day {} could not be saved: nothing is granted and the day stays unclaimed",
                            dayNumber);
        return false;
    }
    if (reward >= 1) showValueReward();
    else if (row) showNamedReward(*row);
    engine::log().info("The Reward iS{}", reward);
    engine::log().info("The Reward iS{}", engine::logSafe(rewardStringValue));
    // Claimed: the badge goes, and the poll watches for the next day's claim.
    if (engine::SceneObject* badge = rewardIsReadyMessage.get()) badge->setActive(false);
    startPolling();
    return true;
}

void DailyRewardManager::GetValueRewardNow(int rewardValue) {
    engine::StoreBatch writes;
    addValueReward(rewardValue, writes);
    if (runtime().store().commit(writes)) showValueReward();
}

// An unknown name gives a null row, and the commit is then not even tried.
void DailyRewardManager::GetStringRewardNow(const std::string& rewardStringVal) {
    engine::StoreBatch writes;
    const NamedReward* row = addNamedReward(rewardStringVal, writes);
    if (row && runtime().store().commit(writes)) showNamedReward(*row);
}

void DailyRewardManager::addValueReward(int rewardValue, engine::StoreBatch& writes) {
    // The balance comes from the store, not from the batch, so a coin amount already queued in the
    // same batch would be overwritten rather than added to.
    const int money = runtime().store().getInt(store_keys::kMoney, 0);
    writes.setInt(store_keys::kMoney, saturating::add(money, rewardValue));
}

void DailyRewardManager::showValueReward() {
    refreshCoins();
    if (IapMessageManager* message = IapMessageManager::instance.get()) message->ShowMessage(true);
}

// Only queues writes; the caller commits them and then passes the row to showNamedReward. An
// unknown name returns null and leaves the batch as it was.
const NamedReward* DailyRewardManager::addNamedReward(const std::string& name, engine::StoreBatch& writes) {
    const NamedReward* row = nullptr;
    for (const auto& r : kNamedRewards)
        if (name == r.name) row = &r;
    if (!row) return nullptr;
    // The bonus touches four keys instead of one: with 100 coins saved it queues a balance of 350
    // and sets rockets, mines and nitro to 1 each. Its row has a null key, so it must not reach
    // the general branch below.
    if (name == kDailyBonus) {
        const int money = runtime().store().getInt(store_keys::kMoney, 0);
        writes.setInt(store_keys::kMoney, saturating::add(money, kDailyBonusCoins));
        writes.setInt(store_keys::kRocketsReward, 1)
            .setInt(store_keys::kMinesReward, 1)
            .setInt(store_keys::kNitroReward, 1);
    } else {
        writes.setInt(row->key, row->count);
    }
    return row;
}

void DailyRewardManager::showNamedReward(const NamedReward& row) {
    // Of the named rewards only the daily bonus changes the coins, so only it needs the coin text
    // redrawn.
    if (std::string(row.name) == kDailyBonus) refreshCoins();
    showRewardPopup(row.popup);
    if (auto* analytics = runtime().service<platform::Analytics>())
        analytics->logEvent(analytics_events::kRewardGranted, analytics_events::kRewardParam, row.analyticsValue);
}

// The early returns leave the poll running, so a first-open flag, a calendar or days that turn up
// later are noticed at the next tick.
void DailyRewardManager::CheckIfRewardReady() {
    if (runtime().store().getInt(store_keys::kFirstOpen, 0) == 0) return;
    auto* calendar = runtime().service<platform::RewardCalendar>();
    // A calendar without days has nothing to claim: no badge.
    if (!calendar || calendar->days().empty()) return;
    // The whole time left, days included: a wait of exactly one day is not "ready".
    if (calendar->timeUntilNextClaim().totalSeconds() != 0) return;
    engine::log().info("REWARD IS READY");
    // An open popup already offers the claim, so the badge stays as it is.
    if (runtime().findObjectOfType<platform::CalendarPopupView>())
        engine::log().info("CalendarPopup is present in the scene!");
    else if (engine::SceneObject* badge = rewardIsReadyMessage.get()) badge->setActive(true);
    // Reached with or without the badge: once a claim is due there is nothing more to watch for,
    // and GrantClaim starts the poll again after the claim.
    cancelInvoke(kPoll);
}

void DailyRewardManager::ShowCalendar() {
    if (auto* calendar = runtime().service<platform::RewardCalendar>()) calendar->showPopup();
    if (auto* analytics = runtime().service<platform::Analytics>()) analytics->logEvent(kShowEvent);
}

}  // namespace Quorvath
