#pragma once
// Removes its own object a fixed time of game time after it starts.
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class ZelkRemoveAfterTime : public engine::Behaviour {
public:
    float removeAfterTime = 1;  // seconds of game time; 0: at the end of the first frame

    static void reflect(engine::TypeBuilder<ZelkRemoveAfterTime>& t);

    void start() override;
};

}  // namespace Quorvath
