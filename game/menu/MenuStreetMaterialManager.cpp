#include "game/menu/MenuStreetMaterialManager.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Material.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MenuStreetMaterialManager);

void MenuStreetMaterialManager::reflect(engine::TypeBuilder<MenuStreetMaterialManager>& t) {
    t.field("streetMaterial", &MenuStreetMaterialManager::streetMaterial);
    t.field("speed", &MenuStreetMaterialManager::speed);
    t.readOnly("emissionOffset", &MenuStreetMaterialManager::emissionOffset);
}

void MenuStreetMaterialManager::start() {
    if (!streetMaterial) engine::log().error("Street Material not assigned!");
}

void MenuStreetMaterialManager::frame() {
    if (!streetMaterial) return;
    // A repeating texture looks the same one length further on; wrapping keeps the offset
    // small so a long stay in the menu loses no precision.
    const float y = emissionOffset.y + speed * runtime().time().deltaTime;
    emissionOffset.y = y - std::floor(y);
    streetMaterial->setTextureOffset(kTextureProperty, emissionOffset);
}

}  // namespace Quorvath
