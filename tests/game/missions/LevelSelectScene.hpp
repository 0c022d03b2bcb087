#pragma once
// The menu's level selection from the game's own templates: the carousel with its trigger and
// the rain, the level popup and the free-mode menu, over the missions fixture catalogue
// (seven authored levels, then the generated ones and the placeholder, 121 in all).
#include <string>

#include "MissionsScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/missions/BillboardManager.hpp"
#include "game/missions/BillboardTriggerManager.hpp"
#include "game/missions/FeeModeMenuManager.hpp"
#include "game/missions/MissionsSelectionMenuManager.hpp"
#include "game/missions/MissionsUIManager.hpp"
#include "support/TestWorld.hpp"

namespace level_select {

using engine::Json;

inline constexpr const char* kPanel = "Level Popup/Popup Canvas/Panel/";
inline constexpr const char* kFreePanel = "Free Mode Menu/Free Mode Canvas/Panel/";

// `opened` levels stand opened in the store before the scene loads (level 0 always is).
inline void openLevels(testing_support::TestWorld& w, int opened) {
    for (int i = 1; i < opened; ++i) w.rt().store().setInt(Quorvath::MissionsDB::levelOpenedKey(i), 1);
}

inline Quorvath::MissionsSelectionMenuManager& carousel(testing_support::TestWorld& w) {
    return *w.get("Missions Selection").getComponent<Quorvath::MissionsSelectionMenuManager>();
}

// `openCarousel`: as the garage opens the missions view, the carousel's object shows and its
// billboards jump to the progress; otherwise it waits hidden as the menu scene has it.
// `extra` objects join the scene.
inline void load(testing_support::TestWorld& w, bool openCarousel = true, const Json& extra = Json::array()) {
    Json trigger = {{"template", "Missions/Billboard Trigger"},
                    {"name", "Trigger"},
                    {"components", Json::array({{{"type", "BillboardTriggerManager"}, {"rainObj", "Rain"}}})}};
    Json objects = Json::array({missions_scene::catalogueObject(7, true),
                                {{"name", "Rain"}, {"active", false}},
                                {{"template", "Missions/Missions Selection"},
                                 {"name", "Missions Selection"},
                                 {"active", false},
                                 {"children", Json::array({trigger})}},
                                {{"template", "Missions/Level Popup"}, {"name", "Level Popup"}},
                                {{"template", "Missions/Free Mode Menu"}, {"name", "Free Mode Menu"}}});
    for (auto& o : extra) objects.push_back(o);
    w.loadJson(missions_scene::sceneWith(objects), "Main Menu");
    if (!openCarousel) return;
    w.get("Missions Selection").setActive(true);
    carousel(w).ActivateMyBillbaordParent();
}
inline Quorvath::BillboardTriggerManager& trigger(testing_support::TestWorld& w) {
    return *w.get("Missions Selection/Trigger").getComponent<Quorvath::BillboardTriggerManager>();
}
inline Quorvath::BillboardManager& billboard(testing_support::TestWorld& w, int level) {
    return *carousel(w).billboards.at(static_cast<size_t>(level))->getComponent<Quorvath::BillboardManager>();
}
inline engine::Collider& colliderOf(Quorvath::BillboardManager& b) {
    return *b.object().getComponent<engine::Collider>();
}
inline Quorvath::MissionsUIManager& popup() { return *Quorvath::MissionsUIManager::instance.get(); }
inline Quorvath::FeeModeMenuManager& freeMode(testing_support::TestWorld& w) {
    return *w.get("Free Mode Menu").getComponent<Quorvath::FeeModeMenuManager>();
}

}  // namespace level_select
