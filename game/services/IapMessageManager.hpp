#pragma once
// The purchase and reward result popup: a success or a failure message that shows for 2 s of
// real time, above the popups shown before it. Showing it again restarts the 2 s.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class IapMessageManager : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2;  // real time, so a paused game still sees it go
    static constexpr int kSuccessChild = 1;
    static constexpr int kFailureChild = 2;

    // The living popup; set when it starts, reads missing once its scene is gone.
    static inline engine::Ref<IapMessageManager> instance;

    engine::Ref<engine::SceneObject> messageTrans;  // the panel: child 1 success, child 2 failure

    static void reflect(engine::TypeBuilder<IapMessageManager>& t);

    void start() override;

    // Shows the success message when `result` is true, the failure message otherwise.
    virtual void ShowMessage(bool result);

private:
    engine::Routine HideMessageAfterDelay(float delay);

    engine::RoutineHandle hide_;  // the pending hide of the current show
};

}  // namespace Quorvath
