#pragma once
// Gives keyboard and gamepad focus to a chosen control whenever its menu is shown.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class ZelkSelectButton : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> selectedButton;  // the control to focus

    static void reflect(engine::TypeBuilder<ZelkSelectButton>& t);

    void onEnabled() override;
};

}  // namespace Quorvath
