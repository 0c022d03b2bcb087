#pragma once
// The seeded generator the mission catalogue draws its generated levels from: a subtractive
// generator with a 55-entry lagged table on 32-bit signed integers. Every draw shapes the
// generated missions, so it must stay exactly as it is.
#include <array>
#include <cstdint>

namespace Quorvath {

class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    // A value in [0, 1).
    double Sample();
    // A value in [0, max) for max >= 0, truncated toward zero.
    std::int32_t Next(std::int32_t max);

private:
    std::int32_t internalSample();

    std::array<std::int32_t, 56> table_{};  // table_[0] is never read
    int next_ = 0;
    int nextLag_ = 21;
};

}  // namespace Quorvath
