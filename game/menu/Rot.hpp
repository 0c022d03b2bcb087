#pragma once
// Spins its object about its own axes; the garage switches it on for the displayed car's wheels.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class Rot : public engine::Behaviour {
public:
    engine::Vec3 rot{0, 0, 0};  // degrees per second about the object's own axes

    static void reflect(engine::TypeBuilder<Rot>& t);

    void frame() override;
};

}  // namespace Quorvath
