/*
 * Registers a camera's render settings as a component and binds both fields for loading, saving
 * and copying.
 */
#include "engine/render/CameraRenderData.hpp"

#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraRenderData);

void CameraRenderData::reflect(TypeBuilder<CameraRenderData>& t) {
    t.field("antialiasing", &CameraRenderData::antialiasing);
    t.field("renderShadows", &CameraRenderData::renderShadows);
}

}  // namespace engine
