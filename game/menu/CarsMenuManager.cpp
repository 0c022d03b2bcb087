/*
 * Registers the empty marker component with the engine; nothing else happens here.
 */
#include "game/menu/CarsMenuManager.hpp"

#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(CarsMenuManager);

}  // namespace Quorvath
