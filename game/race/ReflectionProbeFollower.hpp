#pragma once
// Keeps the race scene's reflection probe on the player's car body.
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}

namespace Quorvath {

class ReflectionProbeFollower : public engine::Behaviour {
public:
    static inline engine::Ref<ReflectionProbeFollower> instance;  // set when created
    engine::Ref<engine::SceneObject> targetCar;                   // followed each late frame; the player car sets it

    static void reflect(engine::TypeBuilder<ReflectionProbeFollower>& t);

    void created() override;
    void lateFrame() override;

    void SetMyTarget(engine::SceneObject* trans);
    // The same from a scene binding, which names the target by its object path.
    void SetMyTargetByPath(std::string path);
};

}  // namespace Quorvath
