/*
 * Links one garage tile to the menu. FillMySprite draws the sprite that belongs to carName, and a
 * tap passes the same name to the menu's shared instance, or does nothing while there is none. The
 * name has to be set before the sprite is filled, an order SetMyData keeps by itself.
 */
#include "game/menu/CarItemButtonManager.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "game/menu/MainMenuManager.hpp"
#include "game/menu/TileSprite.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(CarItemButtonManager);

void CarItemButtonManager::reflect(engine::TypeBuilder<CarItemButtonManager>& t) {
    t.field("carName", &CarItemButtonManager::carName);
    t.field("carImage", &CarItemButtonManager::carImage);
    t.method("CarItemButtonCicked", &CarItemButtonManager::CarItemButtonCicked);
    t.method("SetMyData", &CarItemButtonManager::SetMyData);
}

void CarItemButtonManager::CarItemButtonCicked() {
    if (MainMenuManager* garage = MainMenuManager::instance.get()) garage->CarItemButtonCicked(carName);
}

void CarItemButtonManager::SetMyData(const std::string& name) {
    carName = name;
    FillMySprite();
}

void CarItemButtonManager::FillMySprite() {
    tile_sprite::show(runtime(), carImage.get(), MainMenuManager::kCarSprites, carName);
}

}  // namespace Quorvath
