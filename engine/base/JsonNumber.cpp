/*
 * Converts JSON numbers to double, float or int, giving nullopt for anything else. The float and
 * fractional paths go through finiteDouble, while truncatedInt hands integers straight to
 * intValue, so they are range-checked without a detour through double.
 */
#include "engine/base/JsonNumber.hpp"

#include <cmath>
#include <limits>

#include "engine/base/Json.hpp"

namespace engine {

std::optional<double> finiteDouble(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<float> finiteFloat(const Json& j) {
    auto d = finiteDouble(j);
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<int> intValue(const Json& j) {
    // Tested first because is_number_integer() is also true for unsigned values: read as signed,
    // 2^64 - 1 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto u = j.get<Json::number_unsigned_t>();
        if (u > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const auto i = j.get<Json::number_integer_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

std::optional<int> truncatedInt(const Json& j) {
    if (j.is_number_integer()) return intValue(j);
    auto d = finiteDouble(j);
    if (!d) return std::nullopt;
    // Cut before the range check, so 2147483647.9 gives 2147483647 while 2147483648.0 is refused.
    const double t = std::trunc(*d);
    if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(t);
}

}  // namespace engine
