/*
 * Fills one calendar day from the values its popup passes in and shows the day's state through the
 * background sprite. SetUp stores the day and ends in Refresh, which picks the sprite by comparing
 * the day with the calendar's current one. That sprite is also the state itself: claimable() reads
 * it back, and Clicked relies on it before asking the calendar to claim. Refresh can be repeated
 * at any time after SetUp.
 */
#include "game/services/CalendarDayButton.hpp"

#include <array>

#include "engine/base/Log.hpp"
#include "engine/base/LogSafe.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/localization/LocalizeText.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/street/ScaleTweenManager.hpp"
#include "platform/calendar/RewardCalendar.hpp"

namespace Quorvath {

namespace {

// The named rewards whose labels are string-table entries of the same name.
constexpr std::array<const char*, 7> kLocalizedNames{"3 Rockets", "3 Mines",   "Car",      "Daily Bonus",
                                                     "5 Nitro",   "Character", "5 Rockets"};

engine::Text* textOf(const engine::Ref<engine::SceneObject>& o) {
    return o ? o->getComponent<engine::Text>() : nullptr;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(CalendarDayButton);

void CalendarDayButton::reflect(engine::TypeBuilder<CalendarDayButton>& t) {
    t.field("dayNumberText", &CalendarDayButton::dayNumberText)
        .field("rewardPicture", &CalendarDayButton::rewardPicture)
        .field("rewardLabel", &CalendarDayButton::rewardLabel)
        .field("background", &CalendarDayButton::background)
        .field("claimedBackground", &CalendarDayButton::claimedBackground)
        .field("availableBackground", &CalendarDayButton::availableBackground)
        .field("currentDayBackground", &CalendarDayButton::currentDayBackground)
        .field("lockedBackground", &CalendarDayButton::lockedBackground)
        .field("pulse", &CalendarDayButton::pulse);
    t.readOnly("dayNumber", &CalendarDayButton::dayNumber)
        .readOnly("rewardValue", &CalendarDayButton::rewardValue)
        .readOnly("rewardName", &CalendarDayButton::rewardName);
    t.method("Clicked", &CalendarDayButton::Clicked);
}

void CalendarDayButton::SetUp(int day, const std::string& picture, int value, int currentDay, bool waitOver,
                              const std::string& name) {
    dayNumber = day;
    rewardValue = value;
    rewardName = name;
    if (engine::Text* number = textOf(dayNumberText)) number->text = std::to_string(day);
    // An empty path leaves the image as the template has it.
    if (rewardPicture && !picture.empty())
        if (auto* image = rewardPicture->getComponent<engine::Image>())
            image->sprite = runtime().resources().load<engine::Sprite>(picture);
    if (engine::Text* label = textOf(rewardLabel)) {
        // A value other than 0 wins over the name: 250 shows "250", while 0 with "Car" shows "Car"
        // and then switches to its string-table entry. Names outside the list stay as plain text.
        if (value != 0) {
            label->text = std::to_string(value);
        } else {
            label->text = name;
            for (const char* n : kLocalizedNames)
                if (name == n) localizeLabel(name);
        }
    }
    Refresh(currentDay, waitOver);
}

void CalendarDayButton::localizeLabel(const std::string& entry) {
    auto* localize = rewardLabel ? rewardLabel->getComponent<engine::LocalizeText>() : nullptr;
    if (!localize) {
        engine::log().warning("No LocalizeText on the reward label \"{}\": its text stays", rewardLabel->path());
        return;
    }
    // Left off in the template so a coin day keeps its number.
    localize->setEnabled(true);
    // Only the entry changes; the table chosen on the component is kept.
    localize->setEntry(localize->table, entry);
}

void CalendarDayButton::setBackground(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!background) return;
    if (auto* image = background->getComponent<engine::Image>()) image->sprite = sprite;
}

void CalendarDayButton::Refresh(int currentDay, bool waitOver) {
    // Days count from 1 but currentDay from 0. Day 3 has index 2: it is claimed when currentDay is
    // 3, current when it is 2 and locked when it is 1.
    const int index = dayNumber - 1;
    bool showNumber = true;
    if (index < currentDay) {
        setBackground(claimedBackground);
        showNumber = false;
    } else if (index == currentDay) {
        setBackground(waitOver ? availableBackground : currentDayBackground);
        // Only ever switched on here; stopping the pulse is left to Clicked.
        if (waitOver)
            if (ScaleTweenManager* p = pulse.get()) p->setEnabled(true);
    } else {
        setBackground(lockedBackground);
    }
    if (dayNumberText) dayNumberText->setActive(showNumber);
}

bool CalendarDayButton::claimable() const {
    // Without this check a missing available sprite would equal an image with no sprite, and the
    // day would pass as claimable.
    if (!background || !availableBackground) return false;
    auto* image = background->getComponent<engine::Image>();
    // Compares sprite pointers, not pictures, so the available background must be a different
    // sprite object from the other three.
    return image && image->sprite == availableBackground;
}

void CalendarDayButton::Clicked() {
    if (!claimable()) return;
    engine::Text* label = textOf(rewardLabel);
    engine::log().info("ButtonClicked{}", engine::logSafe(label ? label->text : std::string()));
    auto* calendar = runtime().service<platform::RewardCalendar>();
    // The calendar refuses a second claim of the same day.
    if (calendar && calendar->claim()) Refresh(calendar->currentDay(), calendar->waitOver());
    // Runs even when the claim was refused or no calendar exists.
    if (ScaleTweenManager* p = pulse.get()) p->ResetScaleTween();
}

}  // namespace Quorvath
