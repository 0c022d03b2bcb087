/*
 * Puts the game's static state back by plain assignment, class by class, starting with `Gen`. It
 * only reassigns: no object is destroyed and no method of the listed classes runs, apart from the
 * restore function of `Gen`. The list is kept by hand, so a class that gains a static handle or
 * value needs its own line here, or that state survives a reset.
 */
#include "game/shell/ProcessState.hpp"

#include "game/common/Gen.hpp"
#include "game/menu/MainMenuCameraSwitchManager.hpp"
#include "game/menu/MainMenuManager.hpp"
#include "game/menu/MainMenuThemeChanger.hpp"
#include "game/menu/MenuObjectSpawner.hpp"
#include "game/menu/ObjectsThemeChanger.hpp"
#include "game/missions/GameOverMissionsMenuManager.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/missions/MissionsUIManager.hpp"
#include "game/race/CarDistanceCalculator.hpp"
#include "game/race/LevelDistanceUIManager.hpp"
#include "game/race/ReflectionProbeFollower.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkItem.hpp"
#include "game/race/ZelkSpawnAroundObject.hpp"
#include "game/race/ZelkSpawnOnPoints.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/IAPManager.hpp"
#include "game/services/IAPMenuManager.hpp"
#include "game/services/IapMessageManager.hpp"
#include "game/services/InAppReviewManager.hpp"
#include "game/services/RewardMessageManager.hpp"
#include "game/shell/MuiscManager.hpp"
#include "game/shell/NonDestroyable.hpp"
#include "game/shell/ZelkAudioControl.hpp"
#include "game/street/FlyManager.hpp"
#include "game/street/MissileManager.hpp"
#include "game/street/ObjectPooler.hpp"

namespace Quorvath::process_state {

void reset() {
    Gen::restoreInitialValues();

    // Run controller handles cached by actors, pickups and spawners.
    ZelkCar::gameController = {};
    // These handles are separate statics in four classes; clearing one leaves the others set, so
    // each is emptied by itself.
    ZelkItem::gameController = {};
    ZelkSpawnAroundObject::gameController = {};
    ZelkSpawnOnPoints::gameController = {};

    // race/
    CarDistanceCalculator::instance = {};
    LevelDistanceUIManager::instance = {};
    ReflectionProbeFollower::instance = {};
    // missions/
    GameOverMissionsMenuManager::instance = {};
    GamePlayMissionsDetector::instance = {};
    MissionsDB::instance = {};
    MissionsUIManager::instance = {};
    // street/
    FlyManager::instance = {};
    MissileManager::instance = {};
    ObjectPooler::Instance = {};
    // menu/
    MainMenuCameraSwitchManager::instance = {};
    MainMenuManager::instance = {};
    MainMenuThemeChanger::instance = {};
    MenuObjectSpawner::instance = {};
    ObjectsThemeChanger::instance = {};
    // shell/
    MuiscManager::instance = {};
    // The shell singletons decide in `created` by this handle: while it still names a living
    // object, a newly created copy destroys itself instead of taking over. Emptying it lets the
    // next copy become the instance.
    NonDestroyable::instance = {};
    ZelkAudioControl::currentSoundVolume = 1;
    // Both volumes go back to 1, not to zero as an emptied value would.
    ZelkAudioControl::currentMusicVolume = 1;
    // services/
    AdsManager::Instance = {};
    FirebaseInit::instance = {};
    IAPManager::instance = {};
    IAPMenuManager::instance = {};
    InAppReviewManager::instance = {};
    IapMessageManager::instance = {};
    RewardMessageManager::instance = {};
}

}  // namespace Quorvath::process_state
