#pragma once
// Drops copies of templates at spawn points on its timers. Only the switch the run start flips
// is declared so far.
#include "engine/core/Component.hpp"
#include "engine/reflect/TypeBuilder.hpp"

namespace Quorvath {

class ZelkSpawnOnPoints : public engine::Component {
public:
    bool isSpawning = false;  // releases copies only while set

    static void reflect(engine::TypeBuilder<ZelkSpawnOnPoints>& t);
};

}  // namespace Quorvath
