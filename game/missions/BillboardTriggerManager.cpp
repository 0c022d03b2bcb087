/*
 * Turns trigger events into the choice of a level. On entry the billboard's animations start, its
 * index goes to Gen::missionIndex, and its level band may then change the theme, weather and rain;
 * on exit the animations stop. Gen::theme holds the theme now in force, so moving between
 * billboards of one band leaves the street alone.
 */
#include "game/missions/BillboardTriggerManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/common/Gen.hpp"
#include "game/menu/MainMenuThemeChanger.hpp"
#include "game/missions/BillboardManager.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(BillboardTriggerManager);

void BillboardTriggerManager::reflect(engine::TypeBuilder<BillboardTriggerManager>& t) {
    t.field("rainObj", &BillboardTriggerManager::rainObj);
}

BillboardManager* BillboardTriggerManager::billboardOf(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    // The name has to match exactly; an object with another name is ignored even if it carries a
    // BillboardManager.
    return o.name() == kBillboardName ? o.getComponent<BillboardManager>() : nullptr;
}

void BillboardTriggerManager::triggerEnter(engine::Collider& other) {
    // 1.
    BillboardManager* billboard = billboardOf(other);
    if (!billboard) return;
    // 2-6.
    billboard->PlayStarAnimation();
    billboard->StartLockShake();
    billboard->PlayBounceAnimation();
    billboard->SetMissionIndexFromTrigger();
    engine::log().info(kSelectedLog, billboard->missionIndex);
    // 7.
    applyLevelBand(billboard->missionIndex);
}

void BillboardTriggerManager::applyLevelBand(int levelIndex) {
    // The menu's own band rule: 90 and above (the placeholder included) change nothing, and
    // nothing of a row happens when the theme already matches.
    const std::optional<MainMenuThemeChanger::BandTarget> target = MainMenuThemeChanger::bandTarget(levelIndex);
    if (!target || target->theme == Gen::theme) return;
    if (MainMenuThemeChanger* themes = MainMenuThemeChanger::instance.get()) themes->ChangeMyTheme(target->theme);
    else engine::log().warning("No menu theme switcher: the street stays as it is for theme {}", target->theme);
    // Stored even when no switcher was found, so the next billboard of the same band does not warn
    // again.
    Gen::theme = target->theme;
    // A band without a weather value keeps the present weather and rain. Rain is switched on for
    // the value 1 and off for others.
    if (target->weather) {
        Gen::weather = *target->weather;
        if (rainObj) rainObj->setActive(*target->weather == 1);
    }
}

void BillboardTriggerManager::triggerExit(engine::Collider& other) {
    BillboardManager* billboard = billboardOf(other);
    // Uses the same filter as entry, so an object ignored there is ignored here too. The chosen
    // level and theme stay as they are.
    if (!billboard) return;
    billboard->StopStarAnimation();
    billboard->StopLockShake();
}

}  // namespace Quorvath
