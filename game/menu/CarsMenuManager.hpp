#pragma once
// Marks the garage's car menu in the scene; it has no behaviour of its own.
#include "engine/core/Behaviour.hpp"

namespace Quorvath {

class CarsMenuManager : public engine::Behaviour {};

}  // namespace Quorvath
