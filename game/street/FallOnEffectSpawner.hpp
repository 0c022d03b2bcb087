#pragma once
// Bursts its listed parts apart with random impulses and spins when its object starts; the
// whole object vanishes after 5 s.
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class FallOnEffectSpawner : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 5;  // game time the debris stays

    std::vector<engine::Ref<engine::SceneObject>> myParts;  // each carries a rigid body
    float forceStrength = 5;                                // scale of the impulses and torques

    static void reflect(engine::TypeBuilder<FallOnEffectSpawner>& t);

    void DropMyParts();

    void start() override;
};

}  // namespace Quorvath
