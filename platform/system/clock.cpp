// The counters on SDL's performance counter and the system's boot-time clock, or on
// a virtual clock that advances a fixed step at every reading so that headless runs
// are deterministic.
#include "platform/system/clock.h"

#include <SDL.h>

#include <cerrno>
#include <ctime>

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int64_t kNanosecondsPerMs = 1000000;

bool g_virtual = false;
int64_t g_virtualFrequency = 1000000;
int64_t g_virtualStep = 1000;
int64_t g_virtualCount = 0;

int64_t ReadVirtual() {
    g_virtualCount += g_virtualStep;
    return g_virtualCount;
}

void SleepNanoseconds(int64_t ns) {
    timespec wait{static_cast<time_t>(ns / kNanosecondsPerSecond),
                  static_cast<long>(ns % kNanosecondsPerSecond)};
    // A signal may cut the sleep short; the callers look at the clock again anyway.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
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
    // The boot-time clock goes on through suspend, as the system's own uptime does;
    // the monotonic clock is the next best where a kernel lacks it.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0 && clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        return static_cast<uint32_t>(SDL_GetTicks64());
    }
    const int64_t ms = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / kNanosecondsPerMs;
    return static_cast<uint32_t>(ms);
}

void RestUntilCounter(int64_t deadline) {
    if (g_virtual) {
        return;
    }
    const int64_t frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
    if (frequency <= 0) {
        return;
    }
    const int64_t wake = deadline - frequency * kSpinMarginMs / 1000;
    for (;;) {
        const int64_t ticks = wake - static_cast<int64_t>(SDL_GetPerformanceCounter());
        if (ticks <= 0) {
            return;
        }
        // At most a second per sleep, so that the tick-to-nanosecond product cannot
        // overflow; a longer rest is several sleeps.
        const int64_t slice = ticks < frequency ? ticks : frequency;
        SleepNanoseconds(slice * kNanosecondsPerSecond / frequency);
    }
}

void RestUntilTime(uint32_t deadline) {
    if (g_virtual) {
        return;
    }
    // Wrapping arithmetic: a deadline up to 2^31 ms ahead counts as ahead.
    const int32_t ms = static_cast<int32_t>(deadline - TimeGetTime()) - kSpinMarginMs;
    if (ms > 0) {
        SleepNanoseconds(static_cast<int64_t>(ms) * kNanosecondsPerMs);
    }
}

void RestBetweenPolls() {
    if (!g_virtual) {
        SleepNanoseconds(static_cast<int64_t>(kPollRestMs) * kNanosecondsPerMs);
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
