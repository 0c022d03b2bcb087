/*
 * Turns the argument of a message, delayed call or UI binding into the type a method takes, trying
 * each alternative in turn and falling back to zero, false or an empty string.
 */
#include "engine/base/Value.hpp"

#include <fmt/format.h>
#include <cmath>

namespace engine {

bool valueToBool(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<int>(&v)) return *i != 0;
    if (auto f = std::get_if<float>(&v)) return *f != 0;
    // Only these exact spellings count, so "True" and "yes" give false.
    if (auto s = std::get_if<std::string>(&v)) return *s == "true" || *s == "1";
    return false;
}

int valueToInt(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto f = std::get_if<float>(&v)) {
        if (!std::isfinite(*f)) return 0;
        return static_cast<int>(std::trunc(*f));
    }
    if (auto s = std::get_if<std::string>(&v)) {
        try {
            // Reads a leading number and ignores the rest: "12px" gives 12 and "3.9" gives 3. Text
            // without a number, or one out of range, throws and becomes 0.
            return std::stoi(*s);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

float valueToFloat(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    if (auto i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto f = std::get_if<float>(&v)) return *f;
    if (auto s = std::get_if<std::string>(&v)) {
        try {
            return std::stof(*s);
        } catch (...) {
            return 0.0f;
        }
    }
    return 0.0f;
}

std::string valueToString(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&v)) return fmt::format("{}", *f);
    if (auto s = std::get_if<std::string>(&v)) return *s;
    return "";
}

}  // namespace engine
