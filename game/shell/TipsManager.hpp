#pragma once
// Shows the tips overlay on the first start of its scene in the game's life, for 4 s.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class TipsManager : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 4;

    engine::Ref<engine::SceneObject> tipsObj;  // the tips overlay

    static void reflect(engine::TypeBuilder<TipsManager>& t);

    void start() override;
};

}  // namespace Quorvath
