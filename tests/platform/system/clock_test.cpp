// The millisecond clock against the system's uptime, the rests of the paced waits on
// the virtual clock of headless runs, and the virtual clock's own steps.
#include "platform/system/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/platform/headless_platform.h"

namespace {

TEST(Clock, TimeGetTimeCountsFromTheSystemsStart) {
    // /proc/uptime gives the seconds since boot, on the same boot-time clock.
    FILE* file = std::fopen("/proc/uptime", "r");
    if (file == nullptr) {
        GTEST_SKIP() << "no /proc/uptime";
    }
    double uptime = 0;
    const int read = std::fscanf(file, "%lf", &uptime);
    const uint32_t ms = TimeGetTime();
    std::fclose(file);
    ASSERT_EQ(read, 1);
    // A clock that started with the process (or with SDL) would read about 0 here.
    EXPECT_LT(std::fabs(ms / 1000.0 - uptime), 1.0) << ms << " ms against " << uptime << " s";
}

TEST(Clock, RestsLeaveTheVirtualClockAlone) {
    // A rest that read the clock would move it on and change every headless run.
    UseVirtualClock(1000000, 1000);
    RestUntilCounter(1000000000);
    RestUntilTime(1000000);
    int64_t count = 0;
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    EXPECT_EQ(count, 1000);
    UseSystemClock();
}

TEST_F(HeadlessPlatform, TheVirtualClockMovesOneMillisecondPerReading) {
    int64_t frequency = 0;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    int64_t first = 0;
    int64_t second = 0;
    QueryPerformanceCounter(&first);
    QueryPerformanceCounter(&second);
    EXPECT_EQ(second - first, frequency / 1000);
    const uint32_t a = TimeGetTime();
    const uint32_t b = TimeGetTime();
    EXPECT_EQ(b - a, 1u);
}

}  // namespace
