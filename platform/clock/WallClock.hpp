#pragma once
// The device's wall clock: seconds since 1970-01-01 00:00:00 UTC, as the calendar and other
// date-bound services read it. Installed as a runtime service under this interface:
// runtime.service<platform::WallClock>().
#include <cstdint>

#include "engine/core/RuntimeService.hpp"

namespace platform {

class WallClock : public engine::RuntimeService {
public:
    ~WallClock() override = default;
    virtual std::int64_t now() const = 0;
};

}  // namespace platform
