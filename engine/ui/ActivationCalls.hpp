#pragma once
// Calls bound in scene data that run each time the object becomes active and enabled (its
// first activation included), written like a button's: a view that is shown again can
// start what it needs without a caller in code.
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/ui/ButtonBinding.hpp"

namespace engine {

class ActivationCalls : public Component {
public:
    std::vector<ButtonBinding> bindings;  // "onEnable" in data

    static void reflect(TypeBuilder<ActivationCalls>& t);

    // A call that fails is logged and the others still run.
    void onEnabled() override;
};

}  // namespace engine
