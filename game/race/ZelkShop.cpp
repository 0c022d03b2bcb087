/*
 * Runs the car shop from its opening to a purchase or the start of a run. onEnabled loads the
 * balance and the current index from the store and calls ChangeItem(0), which replaces the display
 * copy, shows its stats and settles whether the car is locked. Button clicks and polled input both
 * end in ChangeItem or selectNow. The latter hands an unlocked car's template to the run
 * controller and closes the shop, or buys a locked car and shows it again. currentItem and
 * currentIcon link these steps, and a new copy takes over the yaw that destroyIcon saved.
 */
#include "game/race/ZelkShop.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Euler.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/util/AnimationParts.hpp"
#include "game/util/RenderParts.hpp"
#include "game/util/Saturating.hpp"
#include "game/util/UiParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkShop);

namespace {

// Stat paths under the shop's own object.
constexpr const char* kStatsRoot = "Base/Stats/";
// The child of a car copy whose materials go black while the car is locked.
constexpr const char* kChassisPath = "Base/Chasis";

}  // namespace

void ZelkShop::reflect(engine::TypeBuilder<ZelkShop>& t) {
    t.field("moneyText", &ZelkShop::moneyText);
    t.field("priceText", &ZelkShop::priceText);
    t.field("moneySign", &ZelkShop::moneySign);
    t.field("moneyPlayerprefs", &ZelkShop::moneyPlayerprefs);
    t.field("currentPlayerprefs", &ZelkShop::currentPlayerprefs);
    t.field("items", &ZelkShop::items);
    t.field("unlockEffect", &ZelkShop::unlockEffect);
    t.field("buttonNextItem", &ZelkShop::buttonNextItem);
    t.field("buttonPrevItem", &ZelkShop::buttonPrevItem);
    t.field("buttonSelectItem", &ZelkShop::buttonSelectItem);
    t.field("changeItemButton", &ZelkShop::changeItemButton);
    t.field("selectItemButton", &ZelkShop::selectItemButton);
    t.field("shopCamera", &ZelkShop::shopCamera);
    t.field("itemIconPosition", &ZelkShop::itemIconPosition);
    t.field("itemSpinSpeed", &ZelkShop::itemSpinSpeed);
    // Run state, for reads by name.
    t.readOnly("moneyLeft", &ZelkShop::moneyLeft);
    t.readOnly("currentItem", &ZelkShop::currentItem);
    t.readOnly("speedMax", &ZelkShop::speedMax);
    t.readOnly("rotateSpeedMax", &ZelkShop::rotateSpeedMax);
    t.readOnly("healthMax", &ZelkShop::healthMax);
    t.readOnly("damageMax", &ZelkShop::damageMax);
    t.method("ChangeItem", &ZelkShop::ChangeItem);
    t.method("SelectItem", &ZelkShop::SelectItem);
}

std::string ZelkShop::formatStat(float value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // Whole values go through an integer, so 5.0 shows as "5" while 2.5 stays "2.5". The bound of
    // 1e9 keeps the cast well inside the range of long long.
    if (value == std::trunc(value) && std::fabs(value) < 1e9f) return fmt::format("{}", static_cast<long long>(value));
    return fmt::format("{}", value);
}

float ZelkShop::fillFor(float value, float max) {
    // A maximum of 0 (no car has that stat) shows an empty bar instead of dividing by zero.
    if (!(max > 0)) return 0;
    // A speed of 6 against a best of 8 fills 0.75 of the bar.
    return value / max;
}

// Must give the same text as the display copy's name, because ChangeItem reads the lock state
// under that name. selectNow needs this key only when no copy is on show; it is empty for an item
// without a template.
std::string ZelkShop::lockKey(const Types::ShopItem& item) {
    return item.itemIcon ? item.itemIcon->name() + kCloneSuffix : std::string();
}

void ZelkShop::onEnabled() {
    if (shopCamera) shopCamera->setActive(true);
    moneyLeft = runtime().store().getInt(moneyPlayerprefs, moneyLeft);
    showMoney();
    // The maxima are gathered while all four are still 0, so opening the shop again normally skips
    // the walk over the items.
    if (speedMax == 0 && rotateSpeedMax == 0 && healthMax == 0 && damageMax == 0) computeMaxima();
    currentItem = runtime().store().getInt(currentPlayerprefs, currentItem);
    // Also repairs a stored index that no longer fits the list: with 5 items, 7 becomes 0 and -1
    // becomes 4.
    ChangeItem(0);
}

void ZelkShop::start() {
    if (items.empty()) return;
    if (!gameController) gameController = runtime().findObjectOfType<ZelkGameController>();
    // The click handlers hold a checked reference instead of a bare this, so a click after the
    // shop is gone does nothing.
    engine::Ref<ZelkShop> self(this);
    if (buttonNextItem)
        buttonNextItem->onClick([self] {
            if (self) self->ChangeItem(1);
        });
    if (buttonPrevItem)
        buttonPrevItem->onClick([self] {
            if (self) self->ChangeItem(-1);
        });
    if (buttonSelectItem)
        buttonSelectItem->onClick([self] {
            // Selecting needs an active, enabled shop, as it runs as a routine of this component;
            // paging calls ChangeItem directly.
            if (self && self->isActiveAndEnabled()) self->startRoutine("SelectItem");
        });
}

// Takes the best value of each stat over the templates, not over display copies, as the full
// length of its bar. Items without a template or without a ZelkCar are skipped.
void ZelkShop::computeMaxima() {
    for (auto& item : items) {
        if (!item.itemIcon) continue;
        const ZelkCar* car = item.itemIcon->getComponent<ZelkCar>();
        if (!car) continue;
        if (car->speed > speedMax) speedMax = car->speed;
        if (car->rotateSpeed > rotateSpeedMax) rotateSpeedMax = car->rotateSpeed;
        if (car->health > healthMax) healthMax = car->health;
        if (static_cast<float>(car->damage) > damageMax) damageMax = static_cast<float>(car->damage);
    }
}

void ZelkShop::ChangeItem(int changeValue) {
    if (items.empty()) return;
    const int last = static_cast<int>(items.size()) - 1;
    currentItem += changeValue;
    // Paging wraps at both ends: with 5 items, 4 + 1 = 5 goes to 0, and 0 - 1 = -1 goes to 4.
    if (currentItem > last) currentItem = 0;
    else if (currentItem < 0) currentItem = last;

    // Must come before the new copy is made: it saves the old copy's yaw in itemRotation, which
    // the new one starts from, and it clears currentIcon.
    destroyIcon();

    Types::ShopItem& item = items[static_cast<size_t>(currentItem)];
    if (item.itemIcon) {
        engine::SceneObject& copy = runtime().instantiate(*item.itemIcon, itemIconPosition, engine::Quat{1, 0, 0, 0});
        currentIcon = &copy;
        copy.transform().setRotation(engine::eulerToQuat({0, itemRotation, 0}));
        animation_parts::playAnimationIfClip(copy);
        if (auto* car = copy.getComponent<ZelkCar>()) {
            showStats(*car);
            // A display model: its vehicle actor must not start driving or chasing.
            car->setEnabled(false);
        }
    }

    // The item's own lockState is the fallback, so a car preset to 1 is open without a store
    // entry. Without a copy there is no name to look up, and the state stays as it is.
    if (currentIcon) item.lockState = runtime().store().getInt(currentIcon->name(), item.lockState);

    if (item.lockState == 1) {
        if (priceText) priceText->text = kGoText;
        // Merely showing an unlocked car stores it as the current one. A locked car is never
        // stored here, so paging past it leaves the last unlocked choice in the store.
        runtime().store().setInt(currentPlayerprefs, currentItem);
    } else {
        if (currentIcon) blackOut(*currentIcon);
        if (priceText) priceText->text = fmt::format("{}{}", item.price, moneySign);
    }
}

// Each stat's name is also its child's name, as in "Base/Stats/Speed/Full" for the bar and
// "Base/Stats/Speed/Text" for the number. A missing child is skipped, so a layout may leave out a
// bar or a text.
void ZelkShop::showStats(const ZelkCar& car) {
    struct Stat {
        const char* name;
        float value;
        float max;
        std::string text;
    };
    const Stat stats[] = {
        {"Speed", car.speed, speedMax, formatStat(car.speed)},
        {"RotateSpeed", car.rotateSpeed, rotateSpeedMax, formatStat(car.rotateSpeed)},
        {"Health", car.health, healthMax, formatStat(car.health)},
        {"Damage", static_cast<float>(car.damage), damageMax, fmt::format("{}", car.damage)},
    };
    const std::string root = kStatsRoot;
    for (auto& s : stats) {
        if (auto* full = object().find(root + s.name + "/Full")) ui_parts::setFill(*full, fillFor(s.value, s.max));
        if (auto* text = object().find(root + s.name + "/Text")) ui_parts::setText(*text, s.text);
    }
}

void ZelkShop::showMoney() {
    if (moneyText) ui_parts::setText(*moneyText, fmt::format("{}{}", moneyLeft, moneySign));
}

void ZelkShop::blackOut(engine::SceneObject& copy) {
    if (auto* chassis = copy.find(kChassisPath)) render_parts::blackOutMaterials(*chassis);
}

void ZelkShop::destroyIcon() {
    engine::SceneObject* icon = currentIcon.get();
    if (!icon) return;
    itemRotation = icon->transform().eulerAngles().y;
    runtime().destroy(*icon);
    // Cleared at once because the destruction itself waits for the end of the frame; until then
    // the reference could still lead to the old copy.
    currentIcon.reset();
}

// Has no wait inside: the whole selection is done in selectNow before the routine ends.
engine::Routine ZelkShop::SelectItem() {
    selectNow();
    co_return;
}

void ZelkShop::selectNow() {
    if (items.empty()) return;
    if (currentItem < 0 || currentItem >= static_cast<int>(items.size())) ChangeItem(0);
    Types::ShopItem& item = items[static_cast<size_t>(currentItem)];

    if (item.lockState == 1) {
        if (!gameController) gameController = runtime().findObjectOfType<ZelkGameController>();
        if (!gameController) {
            engine::log().error("ZelkShop at {}: no ZelkGameController in the scene; the run cannot start",
                                object().path());
            return;
        }
        // The run gets the template's car, not the display copy's, whose ZelkCar is disabled and
        // which is destroyed just below.
        ZelkCar* car = item.itemIcon ? item.itemIcon->getComponent<ZelkCar>() : nullptr;
        if (!car) {
            engine::log().error("ZelkShop at {}: item {} has no car template with a ZelkCar", object().path(),
                                currentItem);
            return;
        }
        gameController->playerObject = car;
        gameController->StartGame();
        // If onDisabled calls this again while the shop closes, it finds currentIcon empty and
        // returns.
        destroyIcon();
        if (shopCamera) shopCamera->setActive(false);
        object().setActive(false);
        return;
    }

    // The balance may have changed elsewhere since the shop read it: decide and write from
    // the stored value, never from a stale copy.
    moneyLeft = runtime().store().getInt(moneyPlayerprefs, moneyLeft);
    showMoney();
    // A balance equal to the price is enough: 500 coins buy a car for 500 and leave 0.
    if (moneyLeft < item.price) return;

    engine::KeyValueStore& store = runtime().store();
    // The copy's name comes first because ChangeItem(0) below reads the lock state back under the
    // same name.
    const std::string key = currentIcon ? currentIcon->name() : lockKey(item);
    // The item and its price change together or not at all. A negative price from data must
    // not wrap the balance round.
    const int left = saturating::subtract(moneyLeft, item.price);
    engine::StoreBatch purchase;
    if (!key.empty()) purchase.setInt(key, 1);
    purchase.setInt(moneyPlayerprefs, left);
    if (!store.commit(purchase)) {
        engine::log().error("ZelkShop at {}: buying item {} could not be saved; it stays locked", object().path(),
                            currentItem);
        return;
    }
    store.save();
    // The state in memory changes only after the commit has succeeded, so a failed one leaves the
    // car locked and moneyLeft at the value read from the store.
    item.lockState = 1;
    moneyLeft = left;
    showMoney();
    // Placed before ChangeItem(0), while currentIcon is still the copy that was on show when the
    // car was bought.
    if (unlockEffect && currentIcon)
        runtime().instantiate(*unlockEffect, currentIcon->transform().position(), currentIcon->transform().rotation());
    // Builds a fresh copy without the black materials, puts "GO!" in place of the price and stores
    // the car as the current one.
    ChangeItem(0);
}

void ZelkShop::frame() {
    if (items.empty()) return;
    // The speed is in degrees per second: 100 over a frame of 0.02 s turns the model by 2 degrees.
    if (currentIcon) currentIcon->transform().rotate({0, itemSpinSpeed * runtime().time().deltaTime, 0}, true);

    auto* input = runtime().service<engine::Input>();
    if (!input) return;
    const float a = input->axisRaw(changeItemButton);
    // One push counts once: an axis held at 1 for 30 frames pages a single time. The frame that
    // clears the flag returns as well, so new input is taken from the next frame on.
    if (buttonPressed) {
        if (a == 0 || input->buttonUp(selectItemButton)) buttonPressed = false;
        return;
    }
    // Input goes through the buttons' own clicks, so it runs the handlers that start attached; a
    // missing button switches off its input.
    if (a > 0 && buttonNextItem) buttonNextItem->click();
    if (a < 0 && buttonPrevItem) buttonPrevItem->click();
    if (input->buttonDown(selectItemButton) && buttonSelectItem) buttonSelectItem->click();
    buttonPressed = a != 0 || input->button(selectItemButton);
}

void ZelkShop::onDisabled() {
    if (shopCamera) shopCamera->setActive(false);
    // Keeps the yaw in itemRotation, so a shop opened again shows its car at the angle it had.
    destroyIcon();
}

}  // namespace Quorvath
