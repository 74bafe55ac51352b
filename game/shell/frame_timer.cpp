// Millisecond timing of the play frame on the high-resolution counter.
#include "game/shell/frame_timer.h"

#include "game/shell/shell.h"
#include "platform/system/clock.h"

FrameTimer* g_FrameTimer = nullptr;

// Without a counter, or with one slower than 1 kHz, ticksPerMs stays 0 and the timer
// runs on the millisecond clock instead: startCount then holds a TimeGetTime value.

int FrameTimer::Start() {
    int64_t frequency = 0;
    QueryPerformanceCounter(&startCount);
    if (!QueryPerformanceFrequency(&frequency)) {
        ticksPerMs = 0;
        startCount = TimeGetTime();
        return 0;
    }
    ticksPerMs = frequency / 1000;
    if (ticksPerMs == 0) {
        startCount = TimeGetTime();
    }
    return 1;
}

int64_t FrameTimer::Elapsed() {
    if (ticksPerMs == 0) {
        return static_cast<uint32_t>(TimeGetTime() - static_cast<uint32_t>(startCount));
    }
    int64_t now = 0;
    QueryPerformanceCounter(&now);
    return (now - startCount) / ticksPerMs;
}

void FrameTimer::WaitUntil(uint32_t ms) {
    // The thread rests until just before the deadline and spins only the last stretch,
    // so the wait ends at the same reading as a pure spin would.
    if (ticksPerMs == 0) {
        RestUntilTime(static_cast<uint32_t>(startCount) + ms);
    } else {
        RestUntilCounter(startCount + static_cast<int64_t>(ms) * ticksPerMs);
    }
    while (static_cast<uint32_t>(Elapsed()) < ms) {
    }
}

void FrameTimer::Restart() {
    if (ticksPerMs == 0) {
        startCount = TimeGetTime();
        return;
    }
    // The part of a millisecond the last period ran over is carried into the next.
    int64_t first = 0;
    QueryPerformanceCounter(&first);
    const int64_t rem = (first - startCount) % ticksPerMs;
    int64_t second = 0;
    QueryPerformanceCounter(&second);
    startCount = second - rem;
}
