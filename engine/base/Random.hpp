#pragma once
// The game's one seedable random source. Draw order is part of behaviour.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}

    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform float in [lo, hi], both ends included.
    float range(float lo, float hi);
    // Uniform int in [lo, hi): the upper end is excluded; hi <= lo gives lo.
    int range(int lo, int hi);
    // Uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
