#pragma once
// The homing missile mounted on the player car. Only what the run controller calls is
// declared so far; the street subsystem fills in the missile itself.
#include "engine/object/Component.hpp"
#include "engine/base/Ref.hpp"

namespace Quorvath {

class MissileManager : public engine::Component {
public:
    // The missile that started last; reads missing while none exists.
    static inline engine::Ref<MissileManager> instance;

    // Launches this missile off the car.
    virtual void FireMissile() {}
};

}  // namespace Quorvath
