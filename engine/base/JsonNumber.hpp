#pragma once
// Numbers from data in the engine's types. A value the type can't hold (1e300 as a float, an
// infinity put in by code, 2^40 as an int) is refused, not converted: the conversion would be
// undefined, and an infinite speed or position is no setting anyone meant.
#include <optional>

#include "engine/base/JsonFwd.hpp"

namespace engine {

// Any finite JSON number within float range.
std::optional<float> finiteFloat(const Json& j);
// Any finite JSON number.
std::optional<double> finiteDouble(const Json& j);
// A JSON integer within int range.
std::optional<int> intValue(const Json& j);
// A finite JSON number within int range, cut toward zero.
std::optional<int> truncatedInt(const Json& j);

}  // namespace engine
