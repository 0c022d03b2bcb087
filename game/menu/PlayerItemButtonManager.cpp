/*
 * Ties one character tile to the main menu. SetMyData stores the name and redraws the picture, and
 * a tap hands the stored name to MainMenuManager, so the name has to be set before a tap can pick
 * the right character.
 */
#include "game/menu/PlayerItemButtonManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "game/menu/MainMenuManager.hpp"
#include "game/menu/TileSprite.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(PlayerItemButtonManager);

void PlayerItemButtonManager::reflect(engine::TypeBuilder<PlayerItemButtonManager>& t) {
    t.field("playerName", &PlayerItemButtonManager::playerName);
    t.field("playerImage", &PlayerItemButtonManager::playerImage);
    t.method("PlayerItemButtonCicked", &PlayerItemButtonManager::PlayerItemButtonCicked);
    t.method("SetMyData", &PlayerItemButtonManager::SetMyData);
}

void PlayerItemButtonManager::PlayerItemButtonCicked() {
    // Without a main menu instance the tap does nothing.
    if (MainMenuManager* garage = MainMenuManager::instance.get()) garage->PlayerItemButtonCicked(playerName);
}

void PlayerItemButtonManager::SetMyData(const std::string& name) {
    playerName = name;
    // Comes after the assignment because FillMySprite reads playerName.
    FillMySprite();
}

void PlayerItemButtonManager::FillMySprite() {
    engine::log().info("FillMySprite = {}", playerName);
    tile_sprite::show(runtime(), playerImage.get(), MainMenuManager::kPlayerSprites, playerName);
}

}  // namespace Quorvath
