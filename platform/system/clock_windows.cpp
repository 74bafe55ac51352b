// The clock's sleeps and the system's uptime on Windows: timeGetTime at a 1 ms period,
// and sleeps on a high-resolution waitable timer to a deadline on the performance
// counter.
// windows.h first: the headers after it build on its types.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include "platform/system/system_os.h"

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int64_t kNanosecondsPer100ns = 100;
// Windows 10 1803 and later; older systems (and Wine) fall back to a plain timer.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

int64_t CounterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

int64_t CounterFrequency() {
    static const int64_t frequency = [] {
        LARGE_INTEGER value;
        return QueryPerformanceFrequency(&value) && value.QuadPart > 0 ? value.QuadPart : 1;
    }();
    return frequency;
}

// One timer for the whole run, made at the first sleep. A plain timer wakes on the
// system's timer tick, which timeBeginPeriod(1) brings down to a millisecond.
HANDLE Timer() {
    static const HANDLE timer = [] {
        HANDLE made = CreateWaitableTimerExW(
            nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        if (made == nullptr) {
            timeBeginPeriod(1);
            made = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        }
        return made;
    }();
    return timer;
}

// Waits ns on the timer; false when there is no timer to wait on.
bool WaitOnTimer(int64_t ns) {
    const HANDLE timer = Timer();
    if (timer == nullptr) {
        return false;
    }
    LARGE_INTEGER due;
    // A negative due time is relative, in 100 ns units.
    due.QuadPart = -((ns + kNanosecondsPer100ns - 1) / kNanosecondsPer100ns);
    if (!SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        return false;
    }
    WaitForSingleObject(timer, INFINITE);
    return true;
}

int64_t NanosecondsOf(int64_t ticks) {
    const int64_t frequency = CounterFrequency();
    return ticks / frequency * kNanosecondsPerSecond +
           ticks % frequency * kNanosecondsPerSecond / frequency;
}

int64_t TicksOf(int64_t ns) {
    const int64_t frequency = CounterFrequency();
    return ns / kNanosecondsPerSecond * frequency +
           ns % kNanosecondsPerSecond * frequency / kNanosecondsPerSecond;
}

}  // namespace

uint32_t SystemUptimeMs() {
    // Milliseconds since Windows started; the 1 ms period makes it step by one.
    static const bool fine = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)fine;
    return timeGetTime();
}

void SleepToDeadline(int64_t ns) {
    // The deadline is fixed on the performance counter first; each wait is set to the
    // time left to it, so a wake before it (the timer's own rounding) waits on to the
    // same moment and no time between reading the counter and waiting is lost.
    const int64_t deadline = CounterNow() + TicksOf(ns);
    for (;;) {
        const int64_t left = NanosecondsOf(deadline - CounterNow());
        if (left < kNanosecondsPer100ns) {
            return;
        }
        if (!WaitOnTimer(left)) {
            Sleep(static_cast<DWORD>(left / 1000000));
            return;
        }
    }
}

void SleepAbout(int64_t ns) {
    if (!WaitOnTimer(ns)) {
        Sleep(static_cast<DWORD>((ns + 999999) / 1000000));
    }
}
