// The Windows clock: milliseconds since Windows started, and a paced rest that sleeps
// on its timer to the deadline on the performance counter, never waking early.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "platform/system/clock.h"

namespace {

int64_t Counter() {
    int64_t count = 0;
    QueryPerformanceCounter(&count);
    return count;
}

// The processor time this thread has used, in 100 ns units.
int64_t ThreadTime() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto units = [](const FILETIME& t) {
        return static_cast<int64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
    };
    return units(kernel) + units(user);
}

TEST(ClockWindows, TimeGetTimeCountsFromTheSystemsStart) {
    UseSystemClock();
    // GetTickCount64 counts from the system's start too; a clock of the process would
    // read near 0 here.
    const uint64_t ticks = GetTickCount64();
    const uint32_t ms = TimeGetTime();
    EXPECT_LT(static_cast<int64_t>(ms - static_cast<uint32_t>(ticks)) < 0
                  ? static_cast<uint32_t>(ticks) - ms
                  : ms - static_cast<uint32_t>(ticks),
              1000u)
        << ms << " against " << ticks;
}

TEST(ClockWindows, RestsSleepToTheirDeadlineAndNoLonger) {
    UseSystemClock();
    int64_t frequency = 0;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    const int64_t margin = frequency * kSpinMarginUs / 1000000;
    for (int ms : {1, 5, 30}) {
        const int64_t start = Counter();
        const int64_t deadline = start + frequency * ms / 1000;
        const int64_t cpuBefore = ThreadTime();
        RestUntilCounter(deadline);
        const int64_t woke = Counter();
        const int64_t cpu = ThreadTime() - cpuBefore;
        // Never before the spin margin: the caller spins only that last bit.
        EXPECT_GE(woke, deadline - margin) << ms << " ms";
        if (ms == 30) {
            // A sleep, not a spin: well under the time waited went to this thread.
            EXPECT_LT(cpu, static_cast<int64_t>(ms) * 10000 / 2) << cpu * 100 << " ns";
        }
    }
    // The millisecond clock's rest, to a deadline of its own.
    const uint32_t deadline = TimeGetTime() + 20;
    RestUntilTime(deadline);
    EXPECT_GE(static_cast<int32_t>(TimeGetTime() - deadline), -1);
}

}  // namespace
