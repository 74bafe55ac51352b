// The counters on SDL's performance counter and the system's uptime, or on a virtual
// clock that advances a fixed step at every reading so that headless runs are
// deterministic. The sleeps and the uptime are each system's own (clock_posix.cpp).
#include "platform/system/clock.h"

#include <SDL.h>

#include "platform/system/system_os.h"

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int64_t kNanosecondsPerMs = 1000000;
constexpr int64_t kNanosecondsPerUs = 1000;

bool g_virtual = false;
int64_t g_virtualFrequency = 1000000;
int64_t g_virtualStep = 1000;
int64_t g_virtualCount = 0;

int64_t ReadVirtual() {
    g_virtualCount += g_virtualStep;
    return g_virtualCount;
}

// Sleeps until ns from now, less the spin margin.
void RestNanoseconds(int64_t ns) {
    const int64_t sleep = ns - kSpinMarginUs * kNanosecondsPerUs;
    if (sleep > 0) {
        SleepToDeadline(sleep);
    }
}

}  // namespace

bool QueryPerformanceFrequency(int64_t* frequency) {
    const int64_t value =
        g_virtual ? g_virtualFrequency : static_cast<int64_t>(SDL_GetPerformanceFrequency());
    if (value <= 0) {
        return false;
    }
    if (frequency != nullptr) {
        *frequency = value;
    }
    return true;
}

bool QueryPerformanceCounter(int64_t* count) {
    const int64_t value =
        g_virtual ? ReadVirtual() : static_cast<int64_t>(SDL_GetPerformanceCounter());
    if (count != nullptr) {
        *count = value;
    }
    return true;
}

uint32_t TimeGetTime() {
    if (g_virtual) {
        // Whole milliseconds of the virtual counter, wrapping like the real one.
        const int64_t ticks = ReadVirtual();
        return static_cast<uint32_t>(
            ticks / (g_virtualFrequency / 1000 > 0 ? g_virtualFrequency / 1000 : 1));
    }
    return SystemUptimeMs();
}

void RestUntilCounter(int64_t deadline) {
    if (g_virtual) {
        return;
    }
    const int64_t frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
    if (frequency <= 0) {
        return;
    }
    const int64_t ticks = deadline - static_cast<int64_t>(SDL_GetPerformanceCounter());
    if (ticks <= 0) {
        return;
    }
    // Whole seconds and the rest apart, so that the product cannot overflow.
    const int64_t ns = ticks / frequency * kNanosecondsPerSecond +
                       ticks % frequency * kNanosecondsPerSecond / frequency;
    RestNanoseconds(ns);
}

void RestUntilTime(uint32_t deadline) {
    if (g_virtual) {
        return;
    }
    // Wrapping arithmetic: a deadline up to 2^31 ms ahead counts as ahead. The
    // reading may be most of a millisecond old, so one less is certain to be ahead.
    const int32_t ms = static_cast<int32_t>(deadline - TimeGetTime()) - 1;
    if (ms > 0) {
        RestNanoseconds(static_cast<int64_t>(ms) * kNanosecondsPerMs);
    }
}

void RestBetweenPolls() {
    if (!g_virtual) {
        SleepAbout(static_cast<int64_t>(kPollRestMs) * kNanosecondsPerMs);
    }
}

void UseVirtualClock(int64_t frequency, int64_t ticksPerReading) {
    g_virtual = true;
    g_virtualFrequency = frequency > 0 ? frequency : 1000000;
    g_virtualStep = ticksPerReading >= 0 ? ticksPerReading : 0;
    g_virtualCount = 0;
}

void UseSystemClock() {
    g_virtual = false;
}
