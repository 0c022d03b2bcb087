/*
 * Computes curve values with tweeny, apart from the sine-based punch, and maps curve names both
 * ways through one table. easeValue settles the ends before it runs a curve, so rounding can't
 * spoil them. Lookups scan the table from the top, which makes its order matter.
 */
#include "engine/tween/Easing.hpp"

#include <tweeny/easing.h>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/Log.hpp"

namespace engine {

namespace {
// easeName returns the first match, so the preferred name of a curve must stand before its
// aliases: Punch gives "punch", not "easePunch". Keep the count equal to the rows, or findEase
// would compare against null names.
constexpr std::array<std::pair<const char*, Ease>, 10> kNames{{
    {"linear", Ease::Linear},
    {"easeLinear", Ease::Linear},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeInBack", Ease::InBack},
    {"easeOutBack", Ease::OutBack},
    {"easeOutBounce", Ease::OutBounce},
    {"punch", Ease::Punch},
    {"easePunch", Ease::Punch},
}};

// Two damped swings; the factor 8/7 makes the first peak (t = 1/8) reach exactly 1.
float punch(float t) { return std::sin(4.0f * std::numbers::pi_v<float> * t) * (1.0f - t) * (8.0f / 7.0f); }
}  // namespace

float easeValue(Ease ease, float t) {
    // NaN fails every comparison and would slip past both clamps, so it is tested by itself.
    if (std::isnan(t) || t <= 0) return 0;
    // Must come before the general upper clamp, since punch ends at 0 and not at 1.
    if (ease == Ease::Punch) return t >= 1 ? 0.0f : punch(t);
    if (t >= 1) return 1;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        // The back curves leave the range between their ends: InBack dips below 0 and OutBack
        // rises above 1.
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::Punch:
            break;
    }
    // Reached by a stored number that matches no Ease; it then runs linearly.
    return t;
}

std::optional<Ease> findEase(const std::string& name) {
    for (auto& [n, e] : kNames)
        if (name == n) return e;
    return std::nullopt;
}

Ease easeFromName(const std::string& name) {
    if (auto e = findEase(name)) return *e;
    if (name.empty()) log().error("Tween easing name is empty; using linear");
    else log().error("Unknown tween easing \"{}\"; using linear", name);
    return Ease::Linear;
}

const char* easeName(Ease ease) {
    for (auto& [n, e] : kNames)
        if (e == ease) return n;
    return "linear";
}

}  // namespace engine
