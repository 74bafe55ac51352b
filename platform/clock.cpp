// The counters on SDL's performance counter, or on a virtual clock that advances a
// fixed step at every reading so that headless runs are deterministic.
#include "platform/clock.h"

#include <SDL.h>

namespace {

bool g_virtual = false;
int64_t g_virtualFrequency = 1000000;
int64_t g_virtualStep = 1000;
int64_t g_virtualCount = 0;

int64_t ReadVirtual()
{
    g_virtualCount += g_virtualStep;
    return g_virtualCount;
}

}  // namespace

bool QueryPerformanceFrequency(int64_t* frequency)
{
    const int64_t value = g_virtual ? g_virtualFrequency
                                    : static_cast<int64_t>(SDL_GetPerformanceFrequency());
    if (value <= 0) {
        return false;
    }
    if (frequency != nullptr) {
        *frequency = value;
    }
    return true;
}

bool QueryPerformanceCounter(int64_t* count)
{
    const int64_t value = g_virtual ? ReadVirtual()
                                    : static_cast<int64_t>(SDL_GetPerformanceCounter());
    if (count != nullptr) {
        *count = value;
    }
    return true;
}

uint32_t TimeGetTime()
{
    if (g_virtual) {
        // Whole milliseconds of the virtual counter, wrapping like the real one.
        const int64_t ticks = ReadVirtual();
        return static_cast<uint32_t>(ticks / (g_virtualFrequency / 1000 > 0 ? g_virtualFrequency / 1000 : 1));
    }
    return static_cast<uint32_t>(SDL_GetTicks64());
}

void UseVirtualClock(int64_t frequency, int64_t ticksPerReading)
{
    g_virtual = true;
    g_virtualFrequency = frequency > 0 ? frequency : 1000000;
    g_virtualStep = ticksPerReading >= 0 ? ticksPerReading : 0;
    g_virtualCount = 0;
}

void UseSystemClock()
{
    g_virtual = false;
}
