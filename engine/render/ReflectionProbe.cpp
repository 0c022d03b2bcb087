/*
 * Registers the component and binds its four data fields to the names they are loaded and saved
 * under.
 */
#include "engine/render/ReflectionProbe.hpp"

#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(ReflectionProbe);

void ReflectionProbe::reflect(TypeBuilder<ReflectionProbe>& t) {
    t.field("size", &ReflectionProbe::size);
    t.field("center", &ReflectionProbe::center);
    t.field("importance", &ReflectionProbe::importance);
    t.field("intensity", &ReflectionProbe::intensity);
}

}  // namespace engine
