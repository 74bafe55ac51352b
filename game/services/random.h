// The game's random numbers: the linear congruential generator of the classic
// Microsoft C runtime, so a seed gives the same sequence on every system.
//   state = state * 214013 + 2531011; result = (state >> 16) & 0x7FFF
#pragma once

#include <cstdint>

namespace crt {

void srand(uint32_t seed);
int rand();  // 0 ... 32767

}  // namespace crt
