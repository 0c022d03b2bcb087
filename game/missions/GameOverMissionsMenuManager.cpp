/*
 * Drives the missions end-of-run screen from set-up through showing and banking to leaving. Set-up
 * records each element's resting place and hides it, and showing fills the rows, fixes the coin
 * figure and tweens everything back to those recorded values. Completed rows hand their count to
 * the top stars through completedMissionsCount, so the rows have to finish before the stars turn.
 * Continue runs as a routine that works out the sum, counts it up on screen, banks it once and
 * loads the menu. If the screen is destroyed midway, the same banking step runs from destroyed().
 */
#include "game/missions/GameOverMissionsMenuManager.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/math/Rounding.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/street/ScaleTweenManager.hpp"
#include "game/util/AudioParts.hpp"
#include "game/util/Saturating.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(GameOverMissionsMenuManager);

void GameOverMissionsMenuManager::reflect(engine::TypeBuilder<GameOverMissionsMenuManager>& t) {
    // The strings repeat the members' own spelling, odd ones included, so a renamed member needs
    // its string and whatever looks that string up changed together. The original positions and
    // scales are not listed because start() captures them from the scene.
    t.field("menuPanel", &GameOverMissionsMenuManager::menuPanel)
        .field("missionComponents", &GameOverMissionsMenuManager::missionComponents)
        .field("stars", &GameOverMissionsMenuManager::stars)
        .field("gameOverText", &GameOverMissionsMenuManager::gameOverText)
        .field("continueText", &GameOverMissionsMenuManager::continueText)
        .field("elementAnimationDelay", &GameOverMissionsMenuManager::elementAnimationDelay)
        .field("missionAnimationDuration", &GameOverMissionsMenuManager::missionAnimationDuration)
        .field("starsAnimationDuration", &GameOverMissionsMenuManager::starsAnimationDuration)
        .field("textAnimationDuration", &GameOverMissionsMenuManager::textAnimationDuration)
        .field("goldStarSprite", &GameOverMissionsMenuManager::goldStarSprite)
        .field("completedMissionsCount", &GameOverMissionsMenuManager::completedMissionsCount)
        .field("watchAdButton", &GameOverMissionsMenuManager::watchAdButton)
        .field("currentScore", &GameOverMissionsMenuManager::currentScore)
        .field("scoreTMP", &GameOverMissionsMenuManager::scoreTMP)
        .field("totalMonyTMP", &GameOverMissionsMenuManager::totalMonyTMP);
    t.method("ShowGameOverMenu", &GameOverMissionsMenuManager::ShowGameOverMenu)
        .method("ContinuButtonClicked", &GameOverMissionsMenuManager::ContinuButtonClicked)
        .method("UpdateCurrentScoreAfterRewarddedVideo",
                &GameOverMissionsMenuManager::UpdateCurrentScoreAfterRewarddedVideo)
        .method("HideGameOverMenu", &GameOverMissionsMenuManager::HideGameOverMenu);
}

namespace {

engine::TweenManager* tweensOf(engine::Runtime& rt) { return rt.service<engine::TweenManager>(); }

// Gives an x one full screen width to the left, for example -1080 on a screen 1080 wide. Without a
// Screen service it gives 0, so rows are then placed at x = 0 instead of out of view.
float offScreenX(engine::Runtime& rt) {
    const auto* screen = rt.service<engine::Screen>();
    return -static_cast<float>(screen ? screen->width() : 0);
}

// Yields null both when no object carries the tag and when the tagged object has no controller.
// Callers take that as a run with no coins.
ZelkGameController* findRunController(engine::Runtime& rt) {
    engine::SceneObject* o = rt.findWithTag(tags::kGameController);
    return o ? o->getComponent<ZelkGameController>() : nullptr;
}

}  // namespace

// ---- before the first frame ------------------------------------------------------------------

void GameOverMissionsMenuManager::created() { instance = this; }

void GameOverMissionsMenuManager::start() {
    instance = this;
    // Set-up must run once: a second pass would read the off-screen positions and zero scales
    // written below and record those as the resting values, and the elements would then animate to
    // nothing.
    if (prepared_) return;
    prepared_ = true;
    const float away = offScreenX(runtime());
    missionComponentsOriginalPositions.clear();
    for (auto& row : missionComponents) {
        engine::RectTransform* r = row.get();
        // An empty row still gets an entry, so that index j means the same row in both lists.
        // animateIn() indexes the positions by row without checking the size.
        const engine::Vec2 p = r ? r->anchoredPosition : engine::Vec2{0, 0};
        missionComponentsOriginalPositions.emplace_back(p.x, p.y, 0);
        // Only x is moved. The row keeps its own height on the screen, and the slides in and out
        // change x alone.
        if (r) r->anchoredPosition.x = away;
    }
    starsOriginalScales.clear();
    for (auto& star : stars) {
        engine::Image* s = star.get();
        // The scale is read before it is zeroed. A missing star stores 1, 1, 1 to keep this list
        // in step with stars.
        starsOriginalScales.push_back(s ? s->transform().localScale() : engine::Vec3{1, 1, 1});
        if (s) s->transform().setLocalScale({0, 0, 0});
    }
    if (auto* t = gameOverText.get()) {
        gameOverTextOriginalScale = t->transform().localScale();
        t->transform().setLocalScale({0, 0, 0});
    }
    if (auto* t = continueText.get()) {
        continueTextOriginalScale = t->transform().localScale();
        t->transform().setLocalScale({0, 0, 0});
    }
    if (auto* panel = menuPanel.get()) panel->setActive(false);
    currentScore = 0;
}

// ---- showing ------------------------------------------------------------------------------------

void GameOverMissionsMenuManager::ShowGameOverMenu() {
    // The message may arrive before the first frame. Without this call the list of resting
    // positions would still be empty when animateIn() indexes it.
    if (!prepared_) start();
    GamePlayMissionsDetector* tracker = GamePlayMissionsDetector::instance.get();
    if (!tracker) engine::log().warning("GamePlayMissionsDetector missing: the end-of-run screen shows no missions");

    // 1-3. Rows, the run's coins and the reward.
    FillMissionsText();
    ZelkGameController* controller = findRunController(runtime());
    // Assigned, not added, so a second showing begins again from the run's own coins. The level
    // reward is added further down, after the mission check.
    currentScore = controller ? controller->score : 0;
    const bool rewarded = tracker && tracker->GetIfPlayerShouldBeRwarded();
    if (engine::Button* button = watchAdButton.get()) {
        // The button and its pulse follow the same flag, so a button that cannot be pressed does
        // not keep pulsing.
        button->interactable = rewarded;
        if (auto* pulse = button->object().getComponent<ScaleTweenManager>()) pulse->setEnabled(rewarded);
    }
    if (rewarded) {
        MissionsDB* db = MissionsDB::instance.get();
        const LevelMissions* lv = db ? db->level(Gen::missionIndex) : nullptr;
        // With 40 coins from the run and a level reward of 100 the screen shows 140. If the level
        // is not found the figure stays at 40 and the screen still opens.
        if (lv) currentScore = saturating::add(currentScore, lv->rewardValue);
        else engine::log().error("Level {} is not in the catalogue: no level reward", Gen::missionIndex);
    }

    // 4. The screen comes on.
    UpdateCurrentScoreAfterRewarddedVideo();
    // Cleared before the slides start, because an interrupted earlier showing can leave rows
    // counted but not yet passed on, and those would turn extra top stars gold.
    completedMissionsCount = 0;
    if (auto* panel = menuPanel.get()) panel->setActive(true);

    // 5-6.
    animateIn();
    if (tracker) {
        // Saving waits until the screen is set up and its tweens are queued. The store is saved
        // straight after the tracker's call, so the progress does not depend on the player
        // pressing continue.
        tracker->SaveCurrentMissionProgress();
        runtime().store().save();
    }
}

void GameOverMissionsMenuManager::FillMissionsText() {
    GamePlayMissionsDetector* tracker = GamePlayMissionsDetector::instance.get();
    // Without a tracker the rows keep whatever text and icons they already have.
    if (!tracker) return;
    // A row's position in the list is also the mission index handed to the tracker, so reordering
    // the rows changes which mission each one shows. A row lacking a child or component is skipped
    // piece by piece.
    for (size_t j = 0; j < missionComponents.size(); ++j) {
        engine::RectTransform* row = missionComponents[j].get();
        if (!row) continue;
        const int index = static_cast<int>(j);
        if (engine::SceneObject* text = row->object().child(kTextChild))
            if (auto* label = text->getComponent<engine::Text>()) label->text = tracker->GetMyMissionText(index);
        if (engine::SceneObject* icon = row->object().child(kIconChild))
            if (auto* image = icon->getComponent<engine::Image>()) image->sprite = tracker->GetMyMissionIcon(index);
    }
}

void GameOverMissionsMenuManager::animateIn() {
    engine::TweenManager* tweens = tweensOf(runtime());
    if (!tweens) {
        engine::log().warning("TweenManager missing: the end-of-run screen does not animate");
        return;
    }
    stopAnimations(*tweens);
    const float d = elementAnimationDelay;
    const int rowCount = static_cast<int>(missionComponents.size());
    const int starCount = static_cast<int>(stars.size());
    engine::Ref<GameOverMissionsMenuManager> self = this;

    if (auto* t = gameOverText.get())
        tweens->scale(*t, gameOverTextOriginalScale, textAnimationDuration).ease(engine::Ease::OutBack).realTime();

    for (int j = 0; j < rowCount; ++j) {
        engine::Ref<engine::RectTransform> row = missionComponents[static_cast<size_t>(j)];
        if (!row) continue;
        // The target is the recorded position, while the slide begins at the row's present x. The
        // row is held by a Ref and tested on each step because it may be gone before the tween
        // ends.
        const float toX = missionComponentsOriginalPositions[static_cast<size_t>(j)].x;
        tweens
            ->value(row->object(), row->anchoredPosition.x, toX, missionAnimationDuration,
                    [row](float x) {
                        if (row) row->anchoredPosition.x = x;
                    })
            .ease(engine::Ease::OutBack)
            .delay(d * static_cast<float>(j))
            .realTime()
            .onComplete([self, j] {
                // The row is counted when its slide ends, which has to come before the first top
                // star turns. With the default timings and three rows the last slide ends at 0.2 +
                // 0.3 = 0.5 s and the first star finishes popping at 0.3 + 0.3 = 0.6 s. A longer
                // missionAnimationDuration can upset that order and leave a star plain.
                if (self) self->UpdateMissionChildStar(j);
            });
    }

    // Reset for each showing, so the first star to finish turns without extra delay.
    goldExtraDelay_ = 0;
    for (int j = 0; j < starCount; ++j) {
        engine::Image* star = stars[static_cast<size_t>(j)].get();
        if (!star) continue;
        tweens->scale(star->object(), starsOriginalScales[static_cast<size_t>(j)], starsAnimationDuration)
            .ease(engine::Ease::OutBounce)
            .delay(d * static_cast<float>(j) + d * static_cast<float>(rowCount))
            .realTime()
            .onComplete([self, j, tweens] {
                if (!self) return;
                // The wait is read when the star's pop ends, then grown for the next star. With
                // the default timings, three rows and three stars, pops end at 0.6, 0.7 and 0.8 s
                // and the extra waits are 0, 0.3 and 0.6 s, so the stars turn at about 0.6, 1.0
                // and 1.4 s.
                tweens
                    ->delayedCall(self->object(), self->goldExtraDelay_,
                                  [self, j] {
                                      if (self) self->UpdateStarWithGoldSprite(j);
                                  })
                    .realTime();
                self->goldExtraDelay_ += kGoldStepSeconds;
            });
    }

    if (auto* t = continueText.get())
        tweens->scale(*t, continueTextOriginalScale, textAnimationDuration)
            .ease(engine::Ease::OutBack)
            .delay(d * static_cast<float>(rowCount + starCount))
            .realTime();
}

// A second showing starts its animations from where the first left them. The first showing's
// row slides and star pops must not finish behind it: each would pass another completed row on
// to a top star, and the top stars would count the run's missions once per showing.
void GameOverMissionsMenuManager::stopAnimations(engine::TweenManager& tweens) {
    // The delayed gold calls are bound to this object, while the slides and pops are bound to the
    // elements they move. Both kinds have to be cancelled, so a tween added on a new target needs
    // its own line here.
    tweens.cancel(object());
    if (auto* t = gameOverText.get()) tweens.cancel(*t);
    if (auto* t = continueText.get()) tweens.cancel(*t);
    for (auto& row : missionComponents)
        if (engine::RectTransform* r = row.get()) tweens.cancel(r->object());
    for (auto& star : stars)
        if (engine::Image* s = star.get()) tweens.cancel(s->object());
}

// A row whose mission this run completed turns its star gold and passes it on to a top star.
void GameOverMissionsMenuManager::UpdateMissionChildStar(int index) {
    GamePlayMissionsDetector* tracker = GamePlayMissionsDetector::instance.get();
    const Mission* m = tracker ? tracker->mission(index) : nullptr;
    if (!m || !m->isCompleted) return;
    engine::RectTransform* row = missionComponents[static_cast<size_t>(index)].get();
    engine::SceneObject* star = row ? row->object().childNamed(kStarChild) : nullptr;
    engine::Image* image = star ? star->getComponent<engine::Image>() : nullptr;
    // A row without a star image is not counted either, so the gold top stars match the gold row
    // stars.
    if (!image) return;
    image->sprite = goldStarSprite;
    completedMissionsCount += 1;
}

void GameOverMissionsMenuManager::UpdateStarWithGoldSprite(int index) {
    // Each turned star uses up one counted row, so gold fills the top stars from the first,
    // whichever rows were completed. With two completed rows, stars 0 and 1 turn and star 2 finds
    // 0 and stays plain, without a sound.
    if (completedMissionsCount <= 0) return;
    if (engine::Image* star = stars[static_cast<size_t>(index)].get()) star->sprite = goldStarSprite;
    if (GamePlayMissionsDetector* tracker = GamePlayMissionsDetector::instance.get()) tracker->PlayStarSound(2);
    completedMissionsCount -= 1;
}

void GameOverMissionsMenuManager::UpdateCurrentScoreAfterRewarddedVideo() {
    showLabel(scoreTMP, std::to_string(currentScore));
}

void GameOverMissionsMenuManager::showLabel(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (engine::Text* t = label.get()) t->text = value;
}

// ---- continue -------------------------------------------------------------------------------------

void GameOverMissionsMenuManager::ContinuButtonClicked() {
    // One press banks the run; a second press while the coins count would bank them again.
    if (continueStarted_) return;
    // Nothing in this class clears the flag again, so one screen object allows one continue.
    // destroyed() also reads it to tell whether there is anything to bank.
    continueStarted_ = true;
    startRoutine(GameOverContinuButtonClicked2());
}

engine::Routine GameOverMissionsMenuManager::GameOverContinuButtonClicked2() {
    // 1. What to add: the shown coins when a mission was completed, and the run's coins. The
    //    run's coins go in only if the free-mode collect has not banked them already.
    ZelkGameController* controller = findRunController(runtime());
    // The controller names the balance's key when there is one; otherwise the shared money key is
    // used. The same key is kept for banking, so reading and writing hit one entry.
    const std::string moneyKey = controller ? controller->moneyPlayerPrefs : store_keys::kMoney;
    engine::KeyValueStore& store = runtime().store();
    const int startMoney = store.getInt(moneyKey, 0);
    GamePlayMissionsDetector* tracker = GamePlayMissionsDetector::instance.get();
    // currentScore already holds the run's coins plus the reward. With 40 run coins and a reward
    // of 100, this gives 140 and a successful claim adds 40, making 180. With no mission
    // completed, the claim's 40 is all there is.
    int scoreToAdd = tracker && tracker->GetIfPlayerShouldBeRwarded() ? currentScore : 0;
    if (controller && controller->ClaimRunCoins()) scoreToAdd = saturating::add(scoreToAdd, controller->score);
    const int totalMoney = saturating::add(startMoney, scoreToAdd);
    // Key and amount go into members before the first wait, because destroyed() needs them if the
    // scene is left while this routine is suspended.
    moneyKey_ = moneyKey;
    coinsToBank_ = scoreToAdd;
    co_await engine::waitRealSeconds(0.05);

    // 2. The counter effect.
    int displayScore = scoreToAdd;
    engine::Ref<engine::SceneObject> counter =
        audio_parts::spawnCounter(runtime(), ZelkGameController::kMoneyCounterPath, displayScore == 0);

    // 3. Count-up, one step a frame.
    float elapsed = 0;
    // The body runs at least once, even after a very long frame. At 60 frames a second, going from
    // 100 to 150, the first step has t near 0.56 and shows 128, and the second passes 0.03 s,
    // clamps t to 1 and shows 150.
    do {
        elapsed += runtime().time().unscaledDeltaTime;
        const float t = std::clamp(elapsed / kCountUpSeconds, 0.0f, 1.0f);
        const float shown = static_cast<float>(startMoney) + static_cast<float>(totalMoney - startMoney) * t;
        showLabel(totalMonyTMP, std::to_string(engine::roundHalfEven(shown)));
        // Falls by one per frame whatever the amount, so it rarely reaches zero in so short a
        // count. The label is set to 0 explicitly after the cash register.
        if (displayScore != 0) displayScore -= 1;
        showLabel(scoreTMP, std::to_string(displayScore));
        co_await engine::nextFrame();
    } while (elapsed < kCountUpSeconds);

    // 4-5. The cash register, then the final figures.
    audio_parts::ringCounter(runtime(), counter, ZelkGameController::kCashRegisterPath);
    co_await engine::waitRealSeconds(0.5);
    if (counter) runtime().destroy(*counter);
    // The count-up works in float, which cannot hold every whole number above 16,777,216, so the
    // exact integer is written here.
    showLabel(totalMonyTMP, std::to_string(totalMoney));
    showLabel(scoreTMP, "0");
    co_await engine::waitRealSeconds(0.1);

    // 6. Bank onto the balance as it stands now, so coins granted meanwhile are kept, and the
    //    label shows exactly what was stored.
    showLabel(totalMonyTMP, std::to_string(bankCoins()));
    co_await engine::waitRealSeconds(0.3);

    // 7. Every third race-scene load goes through an interstitial.
    goToMainMenu();
}

int GameOverMissionsMenuManager::bankCoins() {
    engine::KeyValueStore& store = runtime().store();
    // Reached from both the routine and destroyed(). Once the coins are in, a later call just
    // reads the balance, so loading the menu after banking does not add them again.
    if (banked_) return store.getInt(moneyKey_, 0);
    banked_ = true;
    // The balance is read afresh: if it was 100 at the press, 50 are to be added and 20 came in
    // during the count, 170 is stored, not 150.
    const int balance = saturating::add(store.getInt(moneyKey_, 0), coinsToBank_);
    store.setInt(moneyKey_, balance);
    store.save();
    return balance;
}

// A filled moneyKey_ shows that the routine got far enough to set coinsToBank_. Before that there
// is no amount to bank and no key to bank it under.
void GameOverMissionsMenuManager::destroyed() {
    // Leaving the scene while the coins count still banks them.
    if (continueStarted_ && !moneyKey_.empty()) bankCoins();
}

void GameOverMissionsMenuManager::goToMainMenu() {
    // Counts of 3, 6 and 9 qualify. The test for more than 0 is needed because 0 % 3 is also 0.
    const bool interstitial = Gen::gamePlayCounter > 0 && Gen::gamePlayCounter % kInterstitialEvery == 0;
    AdsManager* ads = AdsManager::Instance.get();
    if (interstitial && ads) {
        engine::Ref<GameOverMissionsMenuManager> self = this;
        // The menu is loaded from the ad's callback, so this path must return without loading it
        // as well. The Ref guards against the screen being gone by the time the callback runs.
        ads->ShowInterstitialAd([self] {
            if (self) self->runtime().loadScene(scenes::kMainMenu);
        });
        return;
    }
    if (interstitial) engine::log().warning("AdsManager missing: the interstitial is skipped");
    runtime().loadScene(scenes::kMainMenu);
}

// ---- hiding ---------------------------------------------------------------------------------------

void GameOverMissionsMenuManager::HideGameOverMenu() {
    engine::TweenManager* tweens = tweensOf(runtime());
    if (!tweens) {
        if (auto* panel = menuPanel.get()) panel->setActive(false);
        return;
    }
    // Elements leave in the reverse of their entry: prompt, stars, rows, title. With the default
    // timings, three stars and three rows, the last row starts at 0.5 s and is out at 0.8 s, and
    // the title runs from 0.6 to 0.9 s.
    const float d = elementAnimationDelay;
    const int starCount = static_cast<int>(stars.size());
    const int rowCount = static_cast<int>(missionComponents.size());
    if (auto* t = continueText.get())
        tweens->scale(*t, {0, 0, 0}, textAnimationDuration).ease(engine::Ease::InBack).realTime();
    for (int i = 0; i < starCount; ++i)
        if (engine::Image* star = stars[static_cast<size_t>(i)].get())
            tweens->scale(star->object(), {0, 0, 0}, starsAnimationDuration)
                .ease(engine::Ease::InBack)
                .delay(d * static_cast<float>(i))
                .realTime();
    const float away = offScreenX(runtime());
    for (int i = 0; i < rowCount; ++i) {
        engine::Ref<engine::RectTransform> row = missionComponents[static_cast<size_t>(i)];
        if (!row) continue;
        tweens
            ->value(row->object(), row->anchoredPosition.x, away, missionAnimationDuration,
                    [row](float x) {
                        if (row) row->anchoredPosition.x = x;
                    })
            .ease(engine::Ease::InBack)
            .delay(d * static_cast<float>(i + starCount))
            .realTime();
    }
    // The title's tween ends last with those timings, so its completion switches the panel off.
    // The callback holds its own reference to the panel and does not need this component. With no
    // title to wait for, the panel goes off at once.
    engine::Ref<engine::SceneObject> panel = menuPanel;
    if (auto* t = gameOverText.get())
        tweens->scale(*t, {0, 0, 0}, textAnimationDuration)
            .ease(engine::Ease::InBack)
            .delay(d * static_cast<float>(starCount + rowCount))
            .realTime()
            .onComplete([panel] {
                if (auto* p = panel.get()) p->setActive(false);
            });
    else if (auto* p = panel.get()) p->setActive(false);
}

}  // namespace Quorvath
