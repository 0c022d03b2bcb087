#pragma once
// The JSON value's name without its definition, for headers that only pass it by reference or
// declare functions that take or return it; a file that reads or builds JSON includes Json.hpp.
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::json;
}
