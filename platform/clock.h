// The high-resolution counter and the millisecond clock. A run can switch to a
// virtual clock that advances by a fixed amount at every reading.
#pragma once

#include <cstdint>

// False when the system has no counter (then nothing is written).
bool QueryPerformanceFrequency(int64_t* frequency);
bool QueryPerformanceCounter(int64_t* count);
// Milliseconds since the platform started, wrapping at 2^32.
uint32_t TimeGetTime();

// From now on every counter reading advances the counter by ticksPerReading and
// the frequency reads frequency; TimeGetTime follows the same clock.
void UseVirtualClock(int64_t frequency, int64_t ticksPerReading);
void UseSystemClock();
