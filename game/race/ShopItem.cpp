/*
 * Lists the fields of a shop entry by name for the engine's type reflection; the entry has no
 * other behaviour.
 */
#include "game/race/ShopItem.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath::Types {

void ShopItem::reflect(engine::TypeBuilder<ShopItem>& t) {
    t.field("itemIcon", &ShopItem::itemIcon);
    t.field("lockState", &ShopItem::lockState);
    t.field("price", &ShopItem::price);
}

}  // namespace Quorvath::Types
