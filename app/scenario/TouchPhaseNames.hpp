#pragma once
// Touch phases by the names scenarios write and print, in the engine's enum order.
#include <array>
#include <optional>
#include <string>

#include "engine/input/Input.hpp"

namespace quorvath_app {

inline constexpr std::array<const char*, 5> kTouchPhaseNames{"Began", "Moved", "Stationary", "Ended", "Canceled"};

inline const char* touchPhaseName(engine::TouchPhase phase) { return kTouchPhaseNames[static_cast<size_t>(phase)]; }

inline std::optional<engine::TouchPhase> touchPhaseOf(const std::string& name) {
    for (size_t i = 0; i < kTouchPhaseNames.size(); ++i)
        if (name == kTouchPhaseNames[i]) return static_cast<engine::TouchPhase>(i);
    return std::nullopt;
}

}  // namespace quorvath_app
