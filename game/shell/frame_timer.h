// Millisecond timing of the play frame on the high-resolution counter.
#pragma once

#include <cstdint>

class FrameTimer {
  public:
    virtual ~FrameTimer() = default;

    // Reads the start point and the frequency; 0 when there is no counter.
    int Start();
    // Whole milliseconds since the start point.
    int64_t Elapsed();
    // Returns when Elapsed reaches ms: sleeps most of the way, spins the rest.
    void WaitUntil(uint32_t ms);
    // Moves the start point to now, keeping the sub-millisecond remainder.
    void Restart();

    int64_t ticksPerMs = 0;
    int64_t startCount = 0;
};
