#pragma once
// The lock wobble of closed levels: the lock circles its rest position and rocks about its z
// axis while shaking, and eases back to rest afterwards. Shared by the level billboards and
// the stand-alone lock effect, so both move alike.
#include "engine/math/Types.hpp"

namespace engine {
class Transform;
}  // namespace engine

namespace Quorvath::lock_wobble {

inline constexpr float kRockDegrees = 10;      // largest rock either way
inline constexpr float kRestDistance = 0.01f;  // closer than this counts as at rest
inline constexpr float kRestDegrees = 1;

// Where the lock rests and how it moves.
struct Motion {
    engine::Vec3 restPosition{0, 0, 0};
    engine::Quat restRotation{1, 0, 0, 0};
    float shakeAmount = 0.1f;  // radius of the circle, local units
    float shakeSpeed = 10;     // radians per second
    float resetSpeed = 5;      // fraction of the way back per second
};

// Puts the lock where the wobble has it at `time` seconds of game time.
void shake(engine::Transform& lock, const Motion& motion, double time);
// Moves the lock a frame's share of the way back to rest; true once it is there (within
// kRestDistance and kRestDegrees).
bool settle(engine::Transform& lock, const Motion& motion, float deltaTime);

}  // namespace Quorvath::lock_wobble
