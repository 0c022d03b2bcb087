#pragma once
// An empty marker component that scene data may place beside the catalogue.
#include "engine/core/Component.hpp"
#include "engine/reflect/TypeBuilder.hpp"

namespace Quorvath {

class DB : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<DB>&) {}
};

}  // namespace Quorvath
