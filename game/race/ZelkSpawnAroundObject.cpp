#include "game/race/ZelkSpawnAroundObject.hpp"

#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkSpawnAroundObject);

void ZelkSpawnAroundObject::reflect(engine::TypeBuilder<ZelkSpawnAroundObject>& t) { t.field("isSpawning", &ZelkSpawnAroundObject::isSpawning); }

}  // namespace Quorvath
