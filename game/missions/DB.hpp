#pragma once
// An empty marker component that scene data may place beside the catalogue.
#include "engine/object/Component.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class DB : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<DB>&) {}
};

}  // namespace Quorvath
