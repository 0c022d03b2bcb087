#pragma once
// A reflection probe: the box around its object whose surroundings reflective
// materials show. Moving the object moves the capture point.
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class ReflectionProbe : public Behaviour {
public:
    Vec3 size{10, 10, 10};  // extent of the box, world units
    Vec3 center{0, 0, 0};   // box centre relative to the object
    int importance = 1;     // where boxes overlap, the higher one wins
    float intensity = 1;

    static void reflect(TypeBuilder<ReflectionProbe>& t);
};

}  // namespace engine
