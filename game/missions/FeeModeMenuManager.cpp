/*
 * Drives the free-mode menu, which shows the best distance and starts a race scene once enough
 * levels are open. setUp() records the laid-out scales once and shrinks most parts; ShowMenu
 * brings everything to zero and grows it back to those scales, and HideMenu shrinks it again
 * before switching the panel off. Localised texts arrive through handlers that are replaced on
 * each use. LevelButtonCicked checks the lock, then sets the music and the game mode before it
 * loads the scene.
 */
#include "game/missions/FeeModeMenuManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/shell/MuiscManager.hpp"
#include "game/util/UiParts.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(FeeModeMenuManager);

void FeeModeMenuManager::reflect(engine::TypeBuilder<FeeModeMenuManager>& t) {
    t.field("localStringBestDistance", &FeeModeMenuManager::localStringBestDistance)
        .field("localStringNeededMissions", &FeeModeMenuManager::localStringNeededMissions)
        .field("menuPanel", &FeeModeMenuManager::menuPanel)
        .field("bestScoreText", &FeeModeMenuManager::bestScoreText)
        .field("levelImages", &FeeModeMenuManager::levelImages)
        .field("xButton", &FeeModeMenuManager::xButton)
        .field("menuAnimationDuration", &FeeModeMenuManager::menuAnimationDuration)
        .field("elementAnimationDelay", &FeeModeMenuManager::elementAnimationDelay)
        .field("imageAnimationDuration", &FeeModeMenuManager::imageAnimationDuration)
        .field("buttonAnimationDuration", &FeeModeMenuManager::buttonAnimationDuration)
        .field("missionNeededMessage", &FeeModeMenuManager::missionNeededMessage);
    t.readOnly("isMenuVisible", &FeeModeMenuManager::isMenuVisible)
        .readOnly("menuOriginalScale", &FeeModeMenuManager::menuOriginalScale);
    t.method("ShowMenu", &FeeModeMenuManager::ShowMenu)
        .method("HideMenu", &FeeModeMenuManager::HideMenu)
        .method("ToggleMenu", &FeeModeMenuManager::ToggleMenu)
        .method("LevelButtonCicked", &FeeModeMenuManager::LevelButtonCicked)
        .method("PrepareLocks", &FeeModeMenuManager::PrepareLocks)
        .method("ResetMenu", &FeeModeMenuManager::ResetMenu)
        .method("ChangeMyMusic", &FeeModeMenuManager::ChangeMyMusic)
        .method("UpdateBestScoreText", &FeeModeMenuManager::UpdateBestScoreText)
        .method("UpdateNeededMissionsTxt", &FeeModeMenuManager::UpdateNeededMissionsTxt);
}

namespace {

constexpr engine::Vec3 kZero{0, 0, 0};

void shrink(const engine::Ref<engine::RectTransform>& e) {
    if (e) e->transform().setLocalScale(kZero);
}

engine::Vec3 scaleOf(const engine::Ref<engine::RectTransform>& e) {
    // A missing element reports full scale, so the caller can store a value without testing for
    // null.
    return e ? e->transform().localScale() : engine::Vec3{1, 1, 1};
}

// The scene's race scene index (0 to 2) by name; -1 for any other name.
int raceSceneIndex(const std::string& sceneName) {
    // The index found here also serves as the clip number in ChangeMyMusic.
    for (int i = 0; i < scenes::kRaceSceneCount; ++i)
        if (sceneName == scenes::kRaceScenes[i]) return i;
    return -1;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------

void FeeModeMenuManager::start() { setUp(); }

void FeeModeMenuManager::setUp() {
    // Both start() and ShowMenu() call this, as the menu may be opened before start() has run. A
    // second pass would record the shrunken zero scales as the originals, and the menu would then
    // grow to nothing.
    if (prepared_) return;
    prepared_ = true;
    // 1-3. The label keeps its scale until the first reset.
    menuOriginalScale = scaleOf(menuPanel);
    titleOriginalScale = scaleOf(bestScoreText);
    scoreImagesOriginalScales.clear();
    for (auto& image : levelImages) {
        // The scale is read before the picture is shrunk, and a missing picture still adds an
        // entry, so both lists keep the same indexes.
        scoreImagesOriginalScales.push_back(scaleOf(image));
        shrink(image);
    }
    xButtonOriginalScale = scaleOf(xButton);
    shrink(xButton);
    shrink(menuPanel);
    if (menuPanel) menuPanel->object().setActive(false);
}

int FeeModeMenuManager::openedLevels() {
    MissionsDB* db = MissionsDB::instance.get();
    if (!db) engine::log().warning("No mission catalogue: the free-mode scenes count no opened levels");
    // Without a catalogue the count is 0, which the lock checks treat as no progress.
    return db ? db->playerCurrentBillboardMission : 0;
}

void FeeModeMenuManager::PrepareLocks() {
    // Only ever hidden here: the locks stand as laid out until their scene opens.
    const int c = openedLevels();
    // Entries line up with levelImages. The first is a filler: the loop starts at 1 because the
    // first scene has no lock to hide.
    const int needed[] = {0, kLevel2Needed, kLevel3Needed};
    // The limit of 3 keeps the index inside needed even if more pictures are laid out.
    for (size_t i = 1; i < levelImages.size() && i < 3; ++i)
        if (levelImages[i] && c >= needed[i])
            if (engine::SceneObject* lock = levelImages[i]->object().child(0)) lock->setActive(false);
}

// Brings the parts to the zero scale that popIn grows them from. The panel's active state is left
// to the callers.
void FeeModeMenuManager::ResetMenu() {
    shrink(menuPanel);
    shrink(bestScoreText);
    for (auto& image : levelImages) shrink(image);
    shrink(xButton);
    isMenuVisible = false;
}

// ---- showing and hiding ---------------------------------------------------------------------------

void FeeModeMenuManager::ShowMenu() {
    setUp();
    // 1.
    PrepareLocks();
    ResetMenu();
    // setUp and HideMenu leave the panel inactive, so it is switched on here; at zero scale
    // nothing shows until popIn runs.
    if (menuPanel) menuPanel->object().setActive(true);
    // 3. The English text first; the localised one replaces it when it resolves.
    const int best = runtime().store().getInt(store_keys::kHighDistance, 0);
    UpdateBestScoreText("Best Distance: " + std::to_string(best) + " M");
    // Dropping the previous handler first keeps a single one attached however often the menu is
    // opened.
    localStringBestDistance.removeHandler(bestHandler_);
    localStringBestDistance.setArguments({engine::Value{best}});
    // The text may resolve after this menu is gone. The handler holds a Ref rather than a bare
    // pointer, so it can test for that and do nothing.
    engine::Ref<FeeModeMenuManager> self = this;
    bestHandler_ = localStringBestDistance.onChanged([self](const std::string& s) {
        if (self) self->UpdateBestScoreText(s);
    });
    localStringBestDistance.refresh();
    // 2, 4-7.
    popIn();
    isMenuVisible = true;
}

void FeeModeMenuManager::popIn() {
    engine::TweenManager* tweens = runtime().service<engine::TweenManager>();
    // Without the tween service the parts go straight to their final scales, so the menu can still
    // be used.
    if (!tweens) {
        engine::log().warning("TweenManager missing: the free-mode menu shows without animating");
        if (menuPanel) menuPanel->transform().setLocalScale(menuOriginalScale);
        if (bestScoreText) bestScoreText->transform().setLocalScale(titleOriginalScale);
        for (size_t j = 0; j < levelImages.size() && j < scoreImagesOriginalScales.size(); ++j)
            if (levelImages[j]) levelImages[j]->transform().setLocalScale(scoreImagesOriginalScales[j]);
        if (xButton) xButton->transform().setLocalScale(xButtonOriginalScale);
        return;
    }
    const float d = elementAnimationDelay;
    const float m = menuAnimationDuration;
    if (menuPanel) tweens->scale(menuPanel->object(), menuOriginalScale, m).ease(engine::Ease::OutBack);
    // Waits m seconds, the length of the panel's own growth, so the label starts once the panel is
    // full size.
    if (bestScoreText)
        tweens->scale(bestScoreText->object(), titleOriginalScale, m).ease(engine::Ease::OutBack).delay(m);
    // The pictures follow one another d seconds apart once the panel has grown. With m = 0.5, d =
    // 0.1 and three pictures they start at 0.5, 0.6 and 0.7 s, and the close button at 0.8 s. Both
    // sizes limit the loop because a picture added after setUp has no recorded scale.
    for (size_t j = 0; j < levelImages.size() && j < scoreImagesOriginalScales.size(); ++j)
        if (levelImages[j])
            tweens->scale(levelImages[j]->object(), scoreImagesOriginalScales[j], imageAnimationDuration)
                .ease(engine::Ease::OutQuad)
                .delay(m + d * static_cast<float>(j));
    if (xButton)
        tweens->scale(xButton->object(), xButtonOriginalScale, buttonAnimationDuration)
            .ease(engine::Ease::OutBack)
            .delay(m + d * static_cast<float>(levelImages.size()));
}

void FeeModeMenuManager::HideMenu() {
    if (!isMenuVisible) return;
    // Cleared when closing begins, not when it ends: a second HideMenu then does nothing, and
    // ToggleMenu opens the menu again.
    isMenuVisible = false;
    // The callback runs after this method has returned, so it holds its own copy of the reference
    // and does not need the menu itself.
    engine::Ref<engine::RectTransform> panel = menuPanel;
    auto closed = [panel] {
        if (panel) panel->object().setActive(false);
    };
    engine::TweenManager* tweens = runtime().service<engine::TweenManager>();
    // Without tweens the panel is switched off at once. The parts keep their scales until
    // ResetMenu shrinks them on the next show.
    if (!tweens) {
        closed();
        return;
    }
    const float d = elementAnimationDelay;
    const float pictures = static_cast<float>(levelImages.size());
    if (xButton) tweens->scale(xButton->object(), kZero, buttonAnimationDuration).ease(engine::Ease::InBack);
    // Closing starts with the button, then the pictures, the label and last the panel. With d =
    // 0.1, three pictures and a button time of 0.3, the pictures start at 0, 0.1 and 0.2 s, the
    // label at 0.3 s and the panel at 0.6 s.
    for (size_t j = 0; j < levelImages.size(); ++j)
        if (levelImages[j])
            tweens->scale(levelImages[j]->object(), kZero, imageAnimationDuration)
                .ease(engine::Ease::InQuad)
                .delay(d * static_cast<float>(j));
    if (bestScoreText)
        tweens->scale(bestScoreText->object(), kZero, menuAnimationDuration)
            .ease(engine::Ease::InBack)
            .delay(d * pictures);
    // The panel is deactivated when its own tween completes, since doing it sooner would cut off
    // the parts still shrinking inside it.
    if (panel)
        tweens->scale(panel->object(), kZero, menuAnimationDuration)
            .ease(engine::Ease::InQuad)
            .delay(buttonAnimationDuration + d * pictures)
            .onComplete(closed);
    else closed();
}

void FeeModeMenuManager::ToggleMenu() {
    if (isMenuVisible) HideMenu();
    else ShowMenu();
}

// ---- choosing a scene -----------------------------------------------------------------------------

void FeeModeMenuManager::LevelButtonCicked(const std::string& sceneName) {
    const int c = openedLevels();
    // 1-2. A locked scene only says what it needs.
    if (sceneName == scenes::kRaceScenes[1] && c < kLevel2Needed) {
        showNeededMessage(kLevel2Needed);
        return;
    }
    if (sceneName == scenes::kRaceScenes[2] && c < kLevel3Needed) {
        showNeededMessage(kLevel3Needed);
        return;
    }
    // 3. Free mode keeps the theme, weather and level the menu left.
    ChangeMyMusic(sceneName);
    // Set before loadScene so the new scene finds the mode in place.
    Gen::GameMode = game_modes::kFree;
    runtime().loadScene(sceneName);
}

// Both locked scenes share this one message, so the old handler is removed and the needed count
// replaced before the text is refreshed. A tap on the other locked scene then shows its own
// number.
void FeeModeMenuManager::showNeededMessage(int needed) {
    localStringNeededMissions.removeHandler(neededHandler_);
    localStringNeededMissions.setArguments({engine::Value{needed}});
    engine::Ref<FeeModeMenuManager> self = this;
    neededHandler_ = localStringNeededMissions.onChanged([self](const std::string& s) {
        if (self) self->UpdateNeededMissionsTxt(s);
    });
    localStringNeededMissions.refresh();
    ui_parts::setActiveIf(missionNeededMessage, true);
}

void FeeModeMenuManager::ChangeMyMusic(const std::string& sceneName) {
    const int clip = raceSceneIndex(sceneName);
    // A name outside the race scenes keeps the current music and logs nothing.
    if (clip < 0) return;
    if (MuiscManager* music = MuiscManager::instance.get()) music->ChangeMyMusic(clip);
    else engine::log().warning("No music player: \"{}\" starts without its theme music", sceneName);
}

void FeeModeMenuManager::UpdateBestScoreText(const std::string& text) {
    if (bestScoreText) ui_parts::setText(bestScoreText->object(), text);
}

void FeeModeMenuManager::UpdateNeededMissionsTxt(const std::string& text) {
    engine::SceneObject* message = missionNeededMessage.get();
    // The text belongs to the message's second child. A missing message or child is skipped, so a
    // late text update does no harm.
    if (engine::SceneObject* label = message ? message->child(1) : nullptr) ui_parts::setText(*label, text);
}

}  // namespace Quorvath
