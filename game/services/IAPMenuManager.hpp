#pragma once
// The main menu's coin store: its pack buttons start purchases, its watch-ad button a rewarded
// ad; a paid pack's coins go onto the balance here, with the coin text and the result popup.
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class IAPMenuManager : public engine::Behaviour {
public:
    // Set when the menu's store is created; reads missing once the menu is gone.
    static inline engine::Ref<IAPMenuManager> instance;

    engine::Ref<engine::SceneObject> menuObj;  // the store panel, hidden after a purchase
    int playerCoins = 0;                       // the balance while a purchase is granted

    static void reflect(engine::TypeBuilder<IAPMenuManager>& t);

    void created() override;

    void IAPButtonClicked(const std::string& productID);
    void RwarddedAdButtonClicked(int val);
    void OnPurchaseSuccess(int coinAmount);
    // The grant of a paid purchase: the coins and the purchase's record saved together, then
    // the panel, coin text and success popup. False, with nothing changed, when the store can't save.
    bool GrantPurchase(int coinAmount, const std::string& transactionId);
    void OnPurchaseFailed();
};

}  // namespace Quorvath
