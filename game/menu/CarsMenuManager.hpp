#pragma once
// Marks the garage's car menu in the scene; it has no behaviour of its own.
#include "engine/object/Component.hpp"

namespace Quorvath {

class CarsMenuManager : public engine::Component {};

}  // namespace Quorvath
