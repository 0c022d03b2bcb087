#pragma once
// Sits on the player's car and adds up the path it travels in this run.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "game/common/SharedNames.hpp"

namespace Quorvath {

class CarDistanceCalculator : public engine::Behaviour {
public:
    engine::Vec3 lastPosition{0, 0, 0};                         // position at the previous measurement
    float totalDistance = 0;                                    // metres travelled in this run
    static inline engine::Ref<CarDistanceCalculator> instance;  // the tracker that started last

    static constexpr const char* kHighDistanceKey = store_keys::kHighDistance;

    static void reflect(engine::TypeBuilder<CarDistanceCalculator>& t);

    void start() override;
    void frame() override;

    // Whole metres of this run; in free mode also raises the stored best distance.
    int GetLevelTotalDistance();
};

}  // namespace Quorvath
