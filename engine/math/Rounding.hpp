#pragma once
// Rounding to whole numbers. Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as
// std::nearbyint does in the default rounding mode. Int results saturate at the int range; NaN gives 0.

namespace engine {

int roundHalfEven(float v);
float roundHalfEvenF(float v);
int floorToInt(float v);
int ceilToInt(float v);

}  // namespace engine
