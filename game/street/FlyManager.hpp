#pragma once
// The wings power-up of the player car. Only what the run controller calls is declared so
// far; the street subsystem fills in the flight itself.
#include "engine/object/Component.hpp"
#include "engine/base/Ref.hpp"

namespace Quorvath {

class FlyManager : public engine::Component {
public:
    // The player car's wings; reads missing while no car carries them.
    static inline engine::Ref<FlyManager> instance;

    // Starts a flight; ignored while one is running.
    virtual void InstantiateAndScaleWings() {}
};

}  // namespace Quorvath
