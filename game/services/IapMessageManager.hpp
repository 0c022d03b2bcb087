#pragma once
// The purchase and reward result popup. Only what the ad service and the coin store call is
// declared so far; the messages work fills in the popup itself.
#include "engine/base/Ref.hpp"
#include "engine/object/Component.hpp"

namespace Quorvath {

class IapMessageManager : public engine::Component {
public:
    // The living popup; reads missing until its object exists.
    static inline engine::Ref<IapMessageManager> instance;

    // Shows the success message when `result` is true, the failure message otherwise.
    virtual void ShowMessage(bool result) { (void)result; }
};

}  // namespace Quorvath
