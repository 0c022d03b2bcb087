#include "game/services/CalendarPopup.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/LogSafe.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/localization/LocalizeText.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/RowLayout.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/CalendarDayButton.hpp"

namespace Quorvath {

namespace {

void setLabel(const engine::Ref<engine::SceneObject>& o, const std::string& text, const char* entry, bool localized) {
    if (!o) return;
    auto* localize = o->getComponent<engine::LocalizeText>();
    if (localize) {
        localize->setEnabled(localized);
        if (localized && entry) localize->setEntry(localize->table, entry);
    }
    if (auto* label = o->getComponent<engine::Text>(); label && (!localize || !localized)) label->text = text;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(CalendarPopup);

void CalendarPopup::reflect(engine::TypeBuilder<CalendarPopup>& t) {
    t.field("dayTemplate", &CalendarPopup::dayTemplate)
        .field("buttonHolder", &CalendarPopup::buttonHolder)
        .field("subtitle", &CalendarPopup::subtitle)
        .field("remainingTime", &CalendarPopup::remainingTime)
        .field("closeButton", &CalendarPopup::closeButton);
    t.method("Close", &CalendarPopup::Close).method("RefreshTexts", &CalendarPopup::RefreshTexts);
}

void CalendarPopup::setUp(const std::vector<platform::CalendarDay>& days, int currentDay, bool waitOver) {
    engine::SceneObject* tpl = runtime().resources().loadTemplate(dayTemplate);
    if (!tpl) {
        engine::log().error("Calendar day template \"{}\" not found", engine::logSafe(dayTemplate));
    } else {
        // The holder's layout places its children once, after the last button, rather than
        // all of them again for every button added: a long calendar stays linear.
        engine::SceneObject* holder = buttonHolder ? buttonHolder.get() : &object();
        engine::RowLayout* layout = holder->getComponent<engine::RowLayout>();
        const bool layOutAfter = layout && layout->enabled();
        if (layOutAfter) layout->setEnabled(false);
        for (size_t i = 0; i < days.size(); ++i) {
            engine::SceneObject& copy = runtime().instantiate(*tpl, holder);
            auto* button = copy.getComponent<CalendarDayButton>();
            if (!button) continue;
            buttons_.push_back(button);
            button->SetUp(static_cast<int>(i) + 1, days[i].picture, days[i].value, currentDay, waitOver,
                          days[i].rewardName);
        }
        if (layOutAfter) layout->setEnabled(true);
    }
    currentDay_ = currentDay;
    RefreshTexts();
    initialised_ = true;
}

void CalendarPopup::frame() {
    if (!initialised_) return;
    timer_ += runtime().time().deltaTime;
    if (timer_ > kRefreshSeconds) {
        timer_ = 0;
        RefreshTexts();
    }
}

void CalendarPopup::RefreshTexts() {
    auto* calendar = runtime().service<platform::RewardCalendar>();
    const bool waitOver = calendar && calendar->waitOver();
    if (calendar) currentDay_ = calendar->currentDay();
    // Every day follows the calendar, also right after a claim: the claimed day stops being
    // claimable at once.
    bool claimable = false;
    for (auto& b : buttons_)
        if (CalendarDayButton* button = b.get()) {
            button->Refresh(currentDay_, waitOver);
            claimable = claimable || button->claimable();
        }
    // "Ready" is said only with a day to claim: a calendar without days (or whose day buttons
    // could not be made) shows neither the ready texts nor a time to wait for.
    const bool nothingToClaim = waitOver && !claimable;
    if (subtitle) subtitle->setActive(!nothingToClaim);
    if (remainingTime) remainingTime->setActive(!nothingToClaim);
    if (waitOver) {
        setLabel(subtitle, "Your reward is ready", "Reward is Ready", true);
        setLabel(remainingTime, "Open Now", "Open Now", true);
    } else {
        setLabel(subtitle, "Your reward is ready in:", "Your reward is ready in", true);
        setLabel(remainingTime, calendar ? calendar->remainingText() : std::string(), nullptr, false);
    }
    // Closed only once the due day is claimed; with no day to claim the popup can always be closed.
    if (closeButton) closeButton->setActive(!claimable);
}

void CalendarPopup::Close() {
    engine::SceneObject* root = object().parent() ? object().parent() : &object();
    float delay = kCloseExtraSeconds;
    if (auto* animator = object().getComponent<engine::Animator>()) {
        animator->setTrigger("Close");
        delay += animator->currentStateLength();
    }
    runtime().destroy(*root, delay);
}

}  // namespace Quorvath
