#pragma once
// Swapping a vehicle's model for a character: the vehicle's two model children are hidden and
// a copy of the character template sits at the actor's origin, a little larger than authored.
// Once the driver is on foot a police actor turns into one: seven draws in ten a police dog
// (with its bark), the others the cop of the current race scene (siren muted).
#include <string>

namespace engine {
class Random;
class Runtime;
class SceneObject;
}  // namespace engine

namespace Quorvath::characters {

inline constexpr const char* kPlacedLogLine = "Prefab instantiated successfully!";
inline constexpr float kDriverScale = 1.2f;  // the driver replacing the player's car
inline constexpr float kPoliceScale = 1.6f;  // dogs and cops replacing police vehicles
inline constexpr const char* kDogTemplatePath = "EnemyCharacters/Prefabs/Police Dog";
inline constexpr const char* kCopSuffix = " Police Cop";

// Deactivates child 0 and child 1 (the vehicle's model parts) where they exist.
void hideVehicleModel(engine::SceneObject& actor);
// A copy of `character` as the actor's last child: local position 0, neutral rotation, its
// own scale times `scaleFactor`. Logs the success line.
engine::SceneObject& place(engine::Runtime& runtime, engine::SceneObject& actor, const engine::SceneObject& character,
                           float scaleFactor);

// What a police actor turns into.
struct PoliceCharacter {
    bool dog = false;
    std::string templatePath;
};
// Draws r in [0, 10): r above 2 is a dog, else the scene's cop.
PoliceCharacter drawPoliceCharacter(engine::Random& random, const std::string& sceneName);
// "EnemyCharacters/Prefabs/<scene name> Police Cop".
std::string copTemplatePath(const std::string& sceneName);
// The name a placed cop carries: "<scene name> Police Cop(Clone)".
std::string copCopyName(const std::string& sceneName);

}  // namespace Quorvath::characters
