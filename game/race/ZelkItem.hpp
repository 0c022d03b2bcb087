#pragma once
// A pickup: when the player's vehicle enters it, it sends its operation by name with one
// float to an object found by tag (the run controller by default), shows an effect and
// disappears. Pickups carry the tag "Item".
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/common/SharedNames.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class ZelkGameController;

class ZelkItem : public engine::Behaviour {
public:
    // The scene's run controller, shared by all pickups; refilled when it reads missing.
    static inline engine::Ref<ZelkGameController> gameController;

    std::string touchFunction = "ChangeScore";           // message sent on pickup; empty: none
    float functionParameter = 100;                       // its argument
    std::string functionTarget = tags::kGameController;  // tag of the receiver
    engine::Ref<engine::SceneObject> pickupEffect;       // template copied where the pickup stood
    float randomRotation = 360;                          // bound of the random yaw given at start, degrees
    bool notForPlayerCharacter = false;                  // car only: gone once the driver is on foot

    static void reflect(engine::TypeBuilder<ZelkItem>& t);

    // Removes the pickup when it is meant for the car only; called at the bail-out.
    void RemoveFromPayerCharacter();

    void start() override;
    void triggerEnter(engine::Collider& other) override;

private:
    void remove();

    bool removed_ = false;  // destroyed at the end of this frame; acts on nothing meanwhile
};

}  // namespace Quorvath
