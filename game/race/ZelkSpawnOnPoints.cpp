#include "game/race/ZelkSpawnOnPoints.hpp"

#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkSpawnOnPoints);

void ZelkSpawnOnPoints::reflect(engine::TypeBuilder<ZelkSpawnOnPoints>& t) { t.field("isSpawning", &ZelkSpawnOnPoints::isSpawning); }

}  // namespace Quorvath
