#pragma once
// Easing curves by the names menus and popups use ("easeOutBack", "punch", ...).
#include <optional>
#include <string>

namespace engine {

// Stored in data as its integer value.
enum class Ease { Linear = 0, InQuad, OutQuad, InOutQuad, InBack, OutBack, OutBounce, Punch };

// Eased progress for t in [0, 1] (clamped): exactly 0 at t = 0 and exactly 1 at t = 1. The punch
// curve darts out to 1 at t = 1/8 and swings back, damped, to exactly 0 at both ends.
float easeValue(Ease ease, float t);

// The curve of a name, without logging; nullopt for an empty or unknown name.
std::optional<Ease> findEase(const std::string& name);
// The curve of a name; an empty or unknown name logs an error and gives Linear.
Ease easeFromName(const std::string& name);
const char* easeName(Ease ease);

}  // namespace engine
