#pragma once
// The one argument carried by named messages, delayed calls and UI bindings.
#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

// Conversions used when a method's parameter type differs from the argument:
// float to int truncates toward zero; a missing argument gives the type's zero.
bool valueToBool(const Value& v);
int valueToInt(const Value& v);
float valueToFloat(const Value& v);
std::string valueToString(const Value& v);

}  // namespace engine
