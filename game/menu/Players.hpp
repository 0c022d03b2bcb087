#pragma once
// One garage entry of a character: its resource name and whether it may be chosen.
#include <string>

#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

struct Players {
    std::string playerName;  // resource name of the character
    bool opened = false;     // selectable

    static void reflect(engine::TypeBuilder<Players>& t);
};

}  // namespace Quorvath
