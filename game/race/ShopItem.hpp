#pragma once
// One entry of the in-race car shop: the car template shown, its lock state and its price.
#include "engine/base/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath::Types {

struct ShopItem {
    engine::Ref<engine::SceneObject> itemIcon;  // car template; carries a ZelkCar
    int lockState = 0;                          // 1 = unlocked
    int price = 1000;                           // coins needed to unlock

    static void reflect(engine::TypeBuilder<ShopItem>& t);
};

}  // namespace Quorvath::Types

namespace Quorvath {
using Types::ShopItem;
}  // namespace Quorvath
