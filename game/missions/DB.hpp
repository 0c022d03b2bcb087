#pragma once
// An empty marker component that scene data may place beside the catalogue.
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class DB : public engine::Behaviour {
public:
    static void reflect(engine::TypeBuilder<DB>&) {}
};

}  // namespace Quorvath
