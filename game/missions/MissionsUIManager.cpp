/*
 * Fills, shows and hides the popup of one level and starts that level on Go. ShowMenu prepares the
 * popup once, fills it from the level selected in Gen::missionIndex, collapses its elements to
 * zero scale and lets popIn grow them back to the scales captured at set-up. HideMenu shrinks them
 * in the opposite order and switches the panel off at the end. The fill records its level in
 * shownLevel_, which is what Go later starts. Localised strings deliver their text through
 * handlers that write it into the labels.
 */
#include "game/missions/MissionsUIManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/util/UiParts.hpp"
#include "platform/analytics/Analytics.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MissionsUIManager);

void MissionsUIManager::reflect(engine::TypeBuilder<MissionsUIManager>& t) {
    t.field("menuPanel", &MissionsUIManager::menuPanel)
        .field("stars", &MissionsUIManager::stars)
        .field("missionItems", &MissionsUIManager::missionItems)
        .field("rewardButton", &MissionsUIManager::rewardButton)
        .field("goButton", &MissionsUIManager::goButton)
        .field("lockButton", &MissionsUIManager::lockButton)
        .field("opendStar", &MissionsUIManager::opendStar)
        .field("lockedStar", &MissionsUIManager::lockedStar)
        .field("levelBgSprites", &MissionsUIManager::levelBgSprites)
        .field("menuAnimationDuration", &MissionsUIManager::menuAnimationDuration)
        .field("elementAnimationDelay", &MissionsUIManager::elementAnimationDelay)
        .field("starAnimationDuration", &MissionsUIManager::starAnimationDuration)
        .field("missionAnimationDuration", &MissionsUIManager::missionAnimationDuration)
        .field("rewardAnimationDuration", &MissionsUIManager::rewardAnimationDuration)
        .field("mouseColliderBlocker", &MissionsUIManager::mouseColliderBlocker)
        .field("localStringLevel", &MissionsUIManager::localStringLevel)
        .field("coinRwardLocalString", &MissionsUIManager::coinRwardLocalString)
        .field("missionsLocalsDB", &MissionsUIManager::missionsLocalsDB);
    t.readOnly("isMenuVisible", &MissionsUIManager::isMenuVisible)
        .readOnly("menuOriginalScale", &MissionsUIManager::menuOriginalScale)
        .readOnly("shownLevel", &MissionsUIManager::shownLevel_);
    t.method("ShowMenu", &MissionsUIManager::ShowMenu)
        .method("HideMenu", &MissionsUIManager::HideMenu)
        .method("ToggleMenu", &MissionsUIManager::ToggleMenu)
        .method("GoButtonClicked", &MissionsUIManager::GoButtonClicked)
        .method("ResetMenu", &MissionsUIManager::ResetMenu)
        .method("UpdateLevelText", &MissionsUIManager::UpdateLevelText)
        .method("UpdateMission1Text", &MissionsUIManager::UpdateMission1Text)
        .method("UpdateMission2Text", &MissionsUIManager::UpdateMission2Text)
        .method("UpdateMission3Text", &MissionsUIManager::UpdateMission3Text)
        .method("UpdateCoinRewardText", &MissionsUIManager::UpdateCoinRewardText);
}

namespace {

constexpr engine::Vec3 kZero{0, 0, 0};

// Passes null through, so nested lookups can be written in one expression and tested once at the
// end.
engine::SceneObject* childOf(engine::SceneObject* o, int index) { return o ? o->child(index) : nullptr; }

void writeText(engine::SceneObject* label, const std::string& text) {
    if (label) ui_parts::setText(*label, text);
}

void showSprite(const engine::Ref<engine::RectTransform>& element, const std::shared_ptr<engine::Sprite>& sprite) {
    if (element)
        if (auto* image = element->object().getComponent<engine::Image>()) image->sprite = sprite;
}

// Captures each element's scale and shrinks it to nothing.
std::vector<engine::Vec3> captureAndShrink(const std::vector<engine::Ref<engine::RectTransform>>& elements) {
    std::vector<engine::Vec3> scales;
    for (auto& e : elements) {
        // A missing element still adds an entry, so that index j means the same element in both
        // lists.
        scales.push_back(e ? e->transform().localScale() : engine::Vec3{1, 1, 1});
        if (e) e->transform().setLocalScale(kZero);
    }
    return scales;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------

void MissionsUIManager::created() { instance = this; }

// Hides the popup before it is first used; if ShowMenu came earlier, setUp has already run and
// returns at once.
void MissionsUIManager::start() {
    instance = this;
    setUp();
}

void MissionsUIManager::setUp() {
    // The capture must happen once: a second run would read the zero scales left by the first as
    // the originals, and the popup would never grow back.
    if (prepared_) return;
    prepared_ = true;
    // 2-4.
    if (menuPanel) menuOriginalScale = menuPanel->transform().localScale();
    starsOriginalScales = captureAndShrink(stars);
    missionItemsOriginalScales = captureAndShrink(missionItems);
    if (rewardButton) {
        rewardButtonOriginalScale = rewardButton->transform().localScale();
        rewardButton->transform().setLocalScale(kZero);
    }
    // The panel is switched off as well as shrunk; ShowMenu switches it on again once it has
    // something to show.
    if (menuPanel) {
        menuPanel->transform().setLocalScale(kZero);
        menuPanel->object().setActive(false);
    }
}

// ---- fill -----------------------------------------------------------------------------------------

bool MissionsUIManager::FillMyData() {
    const int i = Gen::missionIndex;
    MissionsDB* db = MissionsDB::instance.get();
    const LevelMissions* level = db ? db->level(i) : nullptr;
    // A level without its three missions (the placeholder "Soon") has nothing to show or start.
    if (!level || level->missions.size() < static_cast<size_t>(kShownMissions)) {
        if (!db) engine::log().warning("No mission catalogue: the level popup stays closed");
        else engine::log().info("Level {} has no missions to show: the popup stays closed", i);
        return false;
    }
    // Set only after the checks above, so a refused fill keeps the previous level for Go.
    shownLevel_ = i;
    // The text handlers hold this Ref and test it on each call, instead of using a raw this
    // pointer.
    engine::Ref<MissionsUIManager> self = this;

    // 1. Title, with its handler attached once.
    localStringLevel.removeHandler(levelHandler_);
    // Indices count from 0 and the title from 1, so index 0 is shown as level 1. The former
    // handler was taken off first, which keeps a single one attached however often the popup is
    // filled.
    localStringLevel.setArguments({engine::Value{i + 1}});
    levelHandler_ = localStringLevel.onChanged([self](const std::string& s) {
        if (self) self->UpdateLevelText(s);
    });
    // Written directly too, so the title does not depend on a change being reported.
    UpdateLevelText(localStringLevel.resolve());

    // 2. Background of the menu's theme.
    engine::SceneObject* background = childOf(menuPanel ? &menuPanel->object() : nullptr, 0);
    if (auto* image = background ? background->getComponent<engine::Image>() : nullptr) {
        // The sign is tested before the cast, because a negative theme would turn into a huge
        // unsigned index. With three sprites, themes 0 to 2 are known, and another one clears the
        // background.
        const bool known = Gen::theme >= 0 && static_cast<size_t>(Gen::theme) < levelBgSprites.size();
        image->sprite = known ? levelBgSprites[static_cast<size_t>(Gen::theme)] : nullptr;
        if (!known) engine::log().warning("No popup background for theme {}", Gen::theme);
    }

    // 3. Stars: 0 for a closed level.
    const int earned = db->GetCompletedMissionsCount(i);
    // Stars fill from the left: with 2 missions completed, the first two get opendStar and the
    // third lockedStar. A shorter star list ends the loop early.
    for (int s = 0; s < kShownStars && s < static_cast<int>(stars.size()); ++s)
        showSprite(stars[static_cast<size_t>(s)], s < earned ? opendStar : lockedStar);

    // 4-6. Rows: text by the mission's type, then its needed value; the icon by type and theme.
    engine::LocalizedString* rowStrings[kShownMissions] = {&mission1localString, &mission2localString,
                                                           &mission3localString};
    // Entry k pairs with rowStrings[k] and with the level's mission k, so the two tables must keep
    // the same order.
    void (MissionsUIManager::*rowHandlers[kShownMissions])(const std::string&) = {
        &MissionsUIManager::UpdateMission1Text, &MissionsUIManager::UpdateMission2Text,
        &MissionsUIManager::UpdateMission3Text};
    // Runs before the arguments and handlers are attached, since it replaces each string with a
    // new one and would drop them. The replacement is also why the rows, unlike the title, remove
    // no former handler.
    for (int k = 0; k < kShownMissions; ++k) AssingeMisssionLocalsType(*rowStrings[k], k);
    for (int k = 0; k < kShownMissions; ++k) {
        const Mission& m = level->missions[static_cast<size_t>(k)];
        rowStrings[k]->setArguments({engine::Value{m.neededValue}});
        // Copied out of the table so the lambda can capture it by value: the handler stays
        // attached after this function, and its local array, are gone.
        auto handler = rowHandlers[k];
        rowStrings[k]->onChanged([self, handler](const std::string& s) {
            if (self) ((*self).*handler)(s);
        });
    }
    for (int k = 0; k < kShownMissions && k < static_cast<int>(missionItems.size()); ++k) {
        engine::SceneObject* icon = childOf(
            missionItems[static_cast<size_t>(k)] ? &missionItems[static_cast<size_t>(k)]->object() : nullptr, 0);
        if (auto* image = icon ? icon->getComponent<engine::Image>() : nullptr)
            FillMissionIcons(*image, level->missions[static_cast<size_t>(k)]);
    }

    // 7. Reward, as the title.
    coinRwardLocalString.removeHandler(rewardHandler_);
    coinRwardLocalString.setArguments({engine::Value{level->rewardValue}});
    rewardHandler_ = coinRwardLocalString.onChanged([self](const std::string& s) {
        if (self) self->UpdateCoinRewardText(s);
    });
    UpdateCoinRewardText(coinRwardLocalString.resolve());

    // 8.
    ui_parts::setActiveIf(goButton, level->opened);
    // Both buttons follow the same flag in opposite senses, so Go and the lock are not shown
    // together.
    ui_parts::setActiveIf(lockButton, !level->opened);
    return true;
}

// Looks the level up again through Gen::missionIndex rather than taking it as a parameter, so it
// matches FillMyData only while that selection stays unchanged.
void MissionsUIManager::AssingeMisssionLocalsType(engine::LocalizedString& missionLocalString, int missionIndex) {
    MissionsDB* db = MissionsDB::instance.get();
    const LevelMissions* level = db ? db->level(Gen::missionIndex) : nullptr;
    // Cleared before the checks, so every early return leaves an empty string instead of the text
    // of the level shown before.
    missionLocalString = engine::LocalizedString{};
    if (!level || missionIndex < 0 || static_cast<size_t>(missionIndex) >= level->missions.size()) return;
    const int type = static_cast<int>(level->missions[static_cast<size_t>(missionIndex)].missionType);
    // The mission's type is the index into missionsLocalsDB; a type beyond the list leaves the row
    // without a string.
    if (type < 0 || static_cast<size_t>(type) >= missionsLocalsDB.size()) return;
    const engine::LocalizedString& entry = missionsLocalsDB[static_cast<size_t>(type)];
    // Makes a separate string from the entry's table and key. Two rows may have the same mission
    // type, and each needs its own argument and handler, which they could not have on the shared
    // entry.
    missionLocalString = engine::LocalizedString{entry.table(), entry.entry()};
}

void MissionsUIManager::FillMissionIcons(engine::Image& img, const Mission& mission) {
    MissionsDB* db = MissionsDB::instance.get();
    // Without a catalogue the icon is cleared, so the previous level's icon does not linger.
    img.sprite = db ? db->GetNeededMissionIcon(mission) : nullptr;
}

void MissionsUIManager::UpdateLevelText(const std::string& text) {
    writeText(childOf(childOf(menuPanel ? &menuPanel->object() : nullptr, 0), 0), text);
}

void MissionsUIManager::setRowText(int row, const std::string& text) {
    // Checks the upper end only: row must not be negative, and the three callers below pass 0, 1
    // and 2.
    if (row < static_cast<int>(missionItems.size()) && missionItems[static_cast<size_t>(row)])
        writeText(missionItems[static_cast<size_t>(row)]->object().child(1), text);
}

// The handlers receive nothing but the text, so each row has its own method with the row number
// fixed in it.
void MissionsUIManager::UpdateMission1Text(const std::string& text) { setRowText(0, text); }
void MissionsUIManager::UpdateMission2Text(const std::string& text) { setRowText(1, text); }
void MissionsUIManager::UpdateMission3Text(const std::string& text) { setRowText(2, text); }

void MissionsUIManager::UpdateCoinRewardText(const std::string& text) {
    writeText(childOf(rewardButton ? &rewardButton->object() : nullptr, 1), text);
}

// ---- showing and hiding ---------------------------------------------------------------------------

void MissionsUIManager::ResetMenu() {
    // Changes only the scales and the visible flag; whether the panel is active is left to the
    // caller.
    if (menuPanel) menuPanel->transform().setLocalScale(kZero);
    for (auto* list : {&stars, &missionItems})
        for (auto& e : *list)
            if (e) e->transform().setLocalScale(kZero);
    if (rewardButton) rewardButton->transform().setLocalScale(kZero);
    isMenuVisible = false;
}

void MissionsUIManager::ShowMenu() {
    setUp();
    // 1.
    if (!FillMyData()) return;
    // Comes after the fill, so a level that cannot be shown leaves the popup as it was, and before
    // the activation, so the panel does not appear at full size before its animation.
    ResetMenu();
    if (menuPanel) menuPanel->object().setActive(true);
    // 2-3.
    popIn();
    isMenuVisible = true;
    // Stays on until the panel has finished closing, see HideMenu.
    ui_parts::setActiveIf(mouseColliderBlocker, true);
}

void MissionsUIManager::popIn() {
    engine::TweenManager* tweens = runtime().service<engine::TweenManager>();
    if (!tweens) {
        engine::log().warning("TweenManager missing: the level popup shows without animating");
        // ResetMenu has just set the scales to zero, so they must be restored here or the popup
        // would be active but invisible.
        if (menuPanel) menuPanel->transform().setLocalScale(menuOriginalScale);
        // Bounded by both lists, because the scales were captured once at set-up and the element
        // list may have changed length since.
        for (size_t j = 0; j < stars.size() && j < starsOriginalScales.size(); ++j)
            if (stars[j]) stars[j]->transform().setLocalScale(starsOriginalScales[j]);
        for (size_t j = 0; j < missionItems.size() && j < missionItemsOriginalScales.size(); ++j)
            if (missionItems[j]) missionItems[j]->transform().setLocalScale(missionItemsOriginalScales[j]);
        if (rewardButton) rewardButton->transform().setLocalScale(rewardButtonOriginalScale);
        return;
    }
    // The delays form one sequence. With the default times, three stars and three rows, the panel
    // grows from 0 to 0.5 s, the stars start at 0.5, 0.6 and 0.7 s, the rows at 0.8, 0.9 and 1.0
    // s, and the reward at 1.1 s, ending at 1.4 s.
    const float d = elementAnimationDelay;
    const float s = static_cast<float>(stars.size());
    const float r = static_cast<float>(missionItems.size());
    // OutBack overshoots the final scale slightly and settles back, while the smaller elements
    // ease in without overshoot.
    if (menuPanel)
        tweens->scale(menuPanel->object(), menuOriginalScale, menuAnimationDuration).ease(engine::Ease::OutBack);
    for (size_t j = 0; j < stars.size() && j < starsOriginalScales.size(); ++j)
        if (stars[j])
            tweens->scale(stars[j]->object(), starsOriginalScales[j], starAnimationDuration)
                .ease(engine::Ease::OutQuad)
                .delay(menuAnimationDuration + d * static_cast<float>(j));
    for (size_t j = 0; j < missionItems.size() && j < missionItemsOriginalScales.size(); ++j)
        if (missionItems[j])
            tweens->scale(missionItems[j]->object(), missionItemsOriginalScales[j], missionAnimationDuration)
                .ease(engine::Ease::OutQuad)
                .delay(menuAnimationDuration + d * s + d * static_cast<float>(j));
    if (rewardButton)
        tweens->scale(rewardButton->object(), rewardButtonOriginalScale, rewardAnimationDuration)
            .ease(engine::Ease::OutQuad)
            .delay(menuAnimationDuration + d * s + d * r);
}

void MissionsUIManager::HideMenu() {
    if (!isMenuVisible) return;
    // Cleared at the start of the closing, not at its end, so a second HideMenu during the
    // animation returns above and does not schedule it again.
    isMenuVisible = false;
    // Local copies for the callback below, which runs after this function has returned and so
    // needs neither its locals nor this object.
    engine::Ref<engine::RectTransform> panel = menuPanel;
    engine::Ref<engine::SceneObject> blocker = mouseColliderBlocker;
    auto closed = [panel, blocker] {
        if (panel) panel->object().setActive(false);
        ui_parts::setActiveIf(blocker, false);
    };
    engine::TweenManager* tweens = runtime().service<engine::TweenManager>();
    if (!tweens) {
        // Closes at once and leaves the scales as they are; the next ShowMenu resets them before
        // it activates the panel.
        closed();
        return;
    }
    // With the default times and three stars and rows, the reward shrinks at once, the rows start
    // at 0, 0.1 and 0.2 s, the stars at 0.3, 0.4 and 0.5 s, and the panel at 0.6 s. The panel ends
    // at 1.1 s, and only then is it switched off and the blocker lifted.
    const float d = elementAnimationDelay;
    const float s = static_cast<float>(stars.size());
    const float r = static_cast<float>(missionItems.size());
    if (rewardButton) tweens->scale(rewardButton->object(), kZero, rewardAnimationDuration).ease(engine::Ease::InQuad);
    for (size_t j = 0; j < missionItems.size(); ++j)
        if (missionItems[j])
            tweens->scale(missionItems[j]->object(), kZero, missionAnimationDuration)
                .ease(engine::Ease::InQuad)
                .delay(d * static_cast<float>(j));
    for (size_t j = 0; j < stars.size(); ++j)
        if (stars[j])
            tweens->scale(stars[j]->object(), kZero, starAnimationDuration)
                .ease(engine::Ease::InQuad)
                .delay(d * static_cast<float>(j) + d * r);
    // The closing step hangs on the panel's tween, the last to finish with the default times.
    // Without a panel it is called directly, as otherwise the blocker would stay on.
    if (panel)
        tweens->scale(panel->object(), kZero, menuAnimationDuration)
            .ease(engine::Ease::InQuad)
            .delay(d * s + d * r)
            .onComplete(closed);
    else closed();
}

void MissionsUIManager::ToggleMenu() {
    // Decides by the flag and not by the panel's active state, so a toggle while the popup is
    // still closing opens it again.
    if (isMenuVisible) HideMenu();
    else ShowMenu();
}

// ---- Go ---------------------------------------------------------------------------------------------

void MissionsUIManager::GoButtonClicked() {
    // Go starts the level the popup shows, whatever a swipe behind it has selected since, and
    // only an opened one.
    MissionsDB* db = MissionsDB::instance.get();
    // Before the first fill shownLevel_ is -1, which lies outside the catalogue and gives no
    // level, so Go stops at the check below.
    const LevelMissions* level = db ? db->level(shownLevel_) : nullptr;
    if (!level || !level->opened || level->missions.size() < static_cast<size_t>(kShownMissions)) {
        engine::log().warning("Level {} is not open to play: Go does nothing", shownLevel_);
        return;
    }
    Gen::missionIndex = shownLevel_;
    // 1-3.
    const int n = Gen::missionIndex + 1;
    // Logging is optional: a missing service costs a warning and the start goes on. The number
    // counts from 1 like the title, so index 4 is logged as "5".
    if (auto* analytics = runtime().service<platform::Analytics>())
        analytics->logEvent(kMissionStartEvent, kMissionNumberParam, std::to_string(n));
    else engine::log().warning("Analytics missing: event \"{}\" is not logged", kMissionStartEvent);
    engine::log().info(" LOG EVENT mission_start {}", n);
    // 4-5. The race scene of the menu's theme; another theme loads nothing.
    Gen::GameMode = game_modes::kMissions;
    // Both ends are checked because the theme directly indexes the scene table below.
    if (Gen::theme < 0 || Gen::theme >= scenes::kRaceSceneCount) {
        engine::log().warning("No race scene for theme {}: the popup stays", Gen::theme);
        return;
    }
    runtime().loadScene(scenes::kRaceScenes[Gen::theme]);
}

}  // namespace Quorvath
