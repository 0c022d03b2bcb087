#pragma once
// Keeps its object alive across scene loads, one per process: a later copy destroys itself.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class NonDestroyable : public engine::Behaviour {
public:
    // The living keep-alive object; set by the first one, reads missing once it is gone.
    static engine::Ref<NonDestroyable> instance;

    static void reflect(engine::TypeBuilder<NonDestroyable>& t);

    void created() override;
};

}  // namespace Quorvath
