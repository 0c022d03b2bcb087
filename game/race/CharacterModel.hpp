#pragma once
// Swapping a vehicle's model for a character: the vehicle's two model children are hidden and
// a copy of the character template sits at the actor's origin, a little larger than authored.

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace Quorvath {

class CharacterModel {
public:
    static constexpr const char* kPlacedLogLine = "Prefab instantiated successfully!";
    static constexpr float kDriverScale = 1.2f;  // the driver replacing the player's car
    static constexpr float kPoliceScale = 1.6f;  // dogs and cops replacing police vehicles

    // Deactivates child 0 and child 1 (the vehicle's model parts) where they exist.
    static void hideVehicleModel(engine::SceneObject& actor);
    // A copy of `character` as the actor's last child: local position 0, neutral rotation, its
    // own scale times `scaleFactor`. Logs the success line.
    static engine::SceneObject& place(engine::Runtime& runtime, engine::SceneObject& actor,
                                      const engine::SceneObject& character, float scaleFactor);
};

}  // namespace Quorvath
