/*
 * Registers the empty DB marker so scene data can name it.
 */
#include "game/missions/DB.hpp"

#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(DB);

}  // namespace Quorvath
