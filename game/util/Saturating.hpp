#pragma once
// Integer arithmetic for coins, scores and whole metres that stops at the 32-bit limits instead
// of wrapping: a balance near the top plus a run's coins stays at the top.

namespace Quorvath::saturating {

// a + b, clamped to [INT_MIN, INT_MAX].
int add(int a, int b);
// a - b, clamped to [INT_MIN, INT_MAX].
int subtract(int a, int b);
// a * b, clamped to [INT_MIN, INT_MAX].
int multiply(int a, int b);
// v truncated toward zero, clamped to the int range; NaN gives 0.
int truncateToInt(float v);

}  // namespace Quorvath::saturating
