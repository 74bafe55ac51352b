// The high-resolution counter, the millisecond clock and the rest before a paced
// deadline. A run can switch to a virtual clock that advances by a fixed amount at
// every reading.
#pragma once

#include <cstdint>

// False when the system has no counter (then nothing is written).
bool QueryPerformanceFrequency(int64_t* frequency);
bool QueryPerformanceCounter(int64_t* count);
// Milliseconds since the system started (not since the process did), wrapping at
// 2^32, so that two starts of the game read different times.
uint32_t TimeGetTime();

// How long before a paced deadline the rests below wake, leaving the rest to a spin
// on the clock: the scheduler's wake-up is late by up to about a millisecond.
constexpr int kSpinMarginMs = 2;

// Sleeps until about kSpinMarginMs before the counter reaches deadline (a
// QueryPerformanceCounter value); the caller spins the rest. On the virtual clock it
// returns at once without reading the clock, so virtual runs read it as often as
// before.
void RestUntilCounter(int64_t deadline);
// The same on the TimeGetTime clock; deadline is a TimeGetTime value.
void RestUntilTime(uint32_t deadline);

// How long a loop that only waits for a key rests between two looks at the keyboard:
// short enough that no key press goes unseen for longer than a frame's fraction.
constexpr int kPollRestMs = 1;
// Rests kPollRestMs on the real clock; on the virtual clock it returns at once.
void RestBetweenPolls();

// From now on every counter reading advances the counter by ticksPerReading and
// the frequency reads frequency; TimeGetTime follows the same clock.
void UseVirtualClock(int64_t frequency, int64_t ticksPerReading);
void UseSystemClock();
