#pragma once
// Names every subsystem of the game shares: tags objects are found by, store keys, material
// properties, resource folders, scene names, game modes and the messages sent between subsystems. Data files
// spell them the same way, so each is written once here.

namespace Quorvath {

namespace tags {
inline constexpr const char* kPlayer = "Player";  // the player's car (the driver once on foot)
inline constexpr const char* kEnemy = "Enemy";    // police cars
inline constexpr const char* kHumvee = "Humvee";  // police Humvees with gun turrets
inline constexpr const char* kHelicopter = "Helicopter";
inline constexpr const char* kItem = "Item";                      // pickups
inline constexpr const char* kBlock = "Block";                    // obstacles that turn the player about
inline constexpr const char* kGameController = "GameController";  // the race scene's run controller
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSound = "Sound";  // the object whose audio source plays UI sounds
}  // namespace tags

namespace store_keys {
inline constexpr const char* kMoney = "Money";                   // the coin balance
inline constexpr const char* kCurrentCar = "CurrentCar";         // the template shop's selected item
inline constexpr const char* kHighDistance = "HighDistance";     // best free-mode distance, whole metres
inline constexpr const char* kHighScoreSuffix = "HighScore";     // after a race scene's name: its best score
inline constexpr const char* kRocketsReward = "Rockets Reward";  // power-up grants for the next race
inline constexpr const char* kMinesReward = "Mines Reward";
inline constexpr const char* kNitroReward = "Nitro Reward";
inline constexpr const char* kPlayerCar = "PlayerCar";              // the garage's chosen owned car
inline constexpr const char* kPlayerName = "PlayerName";            // the garage's chosen character
inline constexpr const char* kMonkey = "Monkey_0";                  // 1: the monkey may be chosen (daily reward)
inline constexpr const char* kNissanNavara = "NissanNavara_0";      // its car's ownership key (daily reward)
inline constexpr const char* kGamePlayCounter = "GamePlayCounter";  // created by the menu; nothing reads it
inline constexpr const char* kMusicVolume = "MusicVolume";          // 0 (off) or 1 (on), float
inline constexpr const char* kSoundVolume = "SoundVolume";          // 0 (off) or 1 (on), float
inline constexpr const char* kTips = "Tips";                        // present once the tips overlay was shown
}  // namespace store_keys

// Settings panel and language (app shell).
namespace store_keys {
inline constexpr const char* kLocaleKey = "LocaleKey";  // the chosen language, 0 to 6
inline constexpr const char* kFirstOpen = "FirstOpen";  // present once the settings panel was closed
}  // namespace store_keys

namespace material_props {
inline constexpr const char* kColor = "_Color";
inline constexpr const char* kEmissionColor = "_EmissionColor";
}  // namespace material_props

namespace resource_folders {
inline constexpr const char* kCars = "Cars/Prefabs/";                        // player car templates by car name
inline constexpr const char* kPlayers = "Players/Prefabs/";                  // driver characters by player name
inline constexpr const char* kEnemyCharacters = "EnemyCharacters/Prefabs/";  // police dogs and cops
inline constexpr const char* kEffects = "Effects/";
inline constexpr const char* kSounds = "Sounds/";
}  // namespace resource_folders

namespace scenes {
inline constexpr const char* kMainMenu = "Main Menu";
inline constexpr const char* kBoot = "Boot";  // the first scene of every launch
}  // namespace scenes

// Level selection (missions): the race scenes the level popup and the free-mode menu start,
// one per theme: 0 Desert, 1 Pink, 2 Candy.
namespace scenes {
inline constexpr int kRaceSceneCount = 3;
inline constexpr const char* kRaceScenes[kRaceSceneCount] = {"Level 1", "Level 2", "Level 3"};
}  // namespace scenes

// The values of Gen::GameMode.
namespace game_modes {
inline constexpr int kFree = 0;
inline constexpr int kMissions = 1;
}  // namespace game_modes

namespace messages {
// Sent to the run controller with the delay in seconds before the game-over screen.
inline constexpr const char* kGameOver = "GameOver";
}  // namespace messages

// Rewards, review prompt and messages: the names they share with other subsystems
// (they also read store_keys::kFirstOpen, which the settings panel writes as 1).
namespace analytics_events {
inline constexpr const char* kRewardGranted = "reward_granted";  // a daily or review reward
inline constexpr const char* kRewardParam = "reward";
}  // namespace analytics_events

}  // namespace Quorvath
