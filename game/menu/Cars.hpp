#pragma once
// One garage entry of a car: its resource name, ownership, price and the four stats the race
// takes from the garage.
#include <string>

#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

struct Cars {
    std::string carName;           // resource name; also the name of its ownership key
    bool opened = false;           // owned
    int price = 0;                 // authored price in coins; raised once at menu entry
    int neededVideosToUnlock = 0;  // shown next to the price only
    float speed = 0;
    float rotateSpeed = 0;
    float health = 0;
    float damage = 0;

    static void reflect(engine::TypeBuilder<Cars>& t);
};

}  // namespace Quorvath
