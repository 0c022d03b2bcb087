/*
 * Produces a repeatable number sequence from one seed. The constructor fills a table and stirs it
 * in four passes; internalSample then walks two cursors, 21 slots apart, round that table and
 * overwrites a slot with each result, so every draw shapes later ones. Sample and Next both draw
 * from this one sequence.
 */
#include "game/missions/SubtractiveRandom.hpp"

#include <limits>

namespace Quorvath {

namespace {
constexpr std::int32_t kMBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMSeed = 161803398;

// 32-bit subtraction that wraps, as the generator's arithmetic always has: only extreme seeds
// ever leave the range, and they must still give one fixed sequence.
std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The smallest int has no positive counterpart, so it is mapped to kMBig instead of being
    // negated.
    const std::int32_t d = seed == std::numeric_limits<std::int32_t>::min() ? kMBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = kMSeed - d;
    table_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 reaches each slot 1 to 54 once: 21, 42, 8
        // and so on.
        const int ii = (21 * i) % 55;
        table_[ii] = mk;
        mk = wrapSub(mj, mk);
        if (mk < 0) mk += kMBig;
        mj = table_[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            table_[i] = wrapSub(table_[i], table_[1 + (i + 30) % 55]);
            if (table_[i] < 0) table_[i] += kMBig;
        }
    }
    next_ = 0;
    nextLag_ = 21;
}

std::int32_t SubtractiveRandom::internalSample() {
    if (++next_ >= 56) next_ = 1;
    if (++nextLag_ >= 56) nextLag_ = 1;
    std::int32_t r = wrapSub(table_[next_], table_[nextLag_]);
    // A result of kMBig would make Sample return 1, which lies outside its range.
    if (r == kMBig) --r;
    if (r < 0) r += kMBig;
    table_[next_] = r;
    return r;
}

double SubtractiveRandom::Sample() {
    return static_cast<double>(internalSample()) * (1.0 / static_cast<double>(kMBig));
}

std::int32_t SubtractiveRandom::Next(std::int32_t max) {
    // Returns without drawing, so the sequence does not advance.
    if (max <= 0) return 0;
    return static_cast<std::int32_t>(Sample() * static_cast<double>(max));
}

}  // namespace Quorvath
