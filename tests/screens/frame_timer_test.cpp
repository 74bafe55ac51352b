// The frame timer on a virtual counter of 3 579 545 Hz, whose every reading moves it
// on by a fixed number of ticks.
#include "game/shell/frame_timer.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/system/clock.h"

namespace {

constexpr int64_t kFrequency = 3579545;
constexpr int64_t kTicksPerMs = 3579;

class FrameTimerTest : public testing::Test {
  protected:
    void TearDown() override { UseSystemClock(); }

    static int64_t ThreadCpuNs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    int64_t ReadCounter() {
        int64_t now = 0;
        EXPECT_TRUE(QueryPerformanceCounter(&now));
        return now;
    }
};

TEST_F(FrameTimerTest, StartTruncatesTheTicksPerMillisecond) {
    UseVirtualClock(kFrequency, 1);
    FrameTimer timer;
    EXPECT_EQ(timer.Start(), 1);
    EXPECT_EQ(timer.ticksPerMs, kTicksPerMs);
}

TEST_F(FrameTimerTest, ElapsedCountsWholeMilliseconds) {
    UseVirtualClock(kFrequency, kTicksPerMs - 1);  // a reading lasts just under 1 ms
    FrameTimer timer;
    timer.Start();
    EXPECT_EQ(timer.Elapsed(), 0);  // 3578 ticks
    EXPECT_EQ(timer.Elapsed(), 1);  // 7156
    EXPECT_EQ(timer.Elapsed(), 2);  // 10734: 2.999 ms
    EXPECT_EQ(timer.Elapsed(), 3);  // 14312
}

TEST_F(FrameTimerTest, RestartCarriesTheRemainderOfTheLastMillisecond) {
    UseVirtualClock(kFrequency, 5000);
    FrameTimer timer;
    timer.Start();
    const int64_t start = timer.startCount;
    timer.Restart();
    // First reading 5000 ticks on, 1421 past a whole millisecond; the second reading
    // is 10000 on, and the new start lies those 1421 ticks before it.
    EXPECT_EQ(timer.startCount - start, 10000 - 1421);
    EXPECT_EQ(timer.Elapsed(), (15000 - 8579) / kTicksPerMs);
}

TEST_F(FrameTimerTest, WaitUntilReturnsAtTheFirstReadingThatReachesTheTime) {
    UseVirtualClock(kFrequency, kTicksPerMs);  // exactly 1 ms per reading
    FrameTimer timer;
    timer.Start();
    timer.WaitUntil(30);
    // 30 readings in the wait, ours is the 31st.
    EXPECT_EQ(ReadCounter() - timer.startCount, 31 * kTicksPerMs);

    timer.Restart();
    for (int i = 0; i < 45; ++i) {
        timer.Elapsed();  // a frame that took 45 ms
    }
    const int64_t before = ReadCounter();
    timer.WaitUntil(30);
    EXPECT_EQ(ReadCounter() - before, 2 * kTicksPerMs) << "a late frame waits no more";
}

TEST_F(FrameTimerTest, WaitsOnTheSystemClockRestTheProcessor) {
    // Three 30 ms frames that do nothing: a spinning wait would burn about 90 ms of
    // processor time, a resting one a small part of it.
    UseSystemClock();
    FrameTimer timer;
    ASSERT_EQ(timer.Start(), 1);
    const int64_t cpuBefore = ThreadCpuNs();
    for (int frame = 0; frame < 3; ++frame) {
        timer.Restart();
        timer.WaitUntil(30);
        EXPECT_GE(timer.Elapsed(), 30);
    }
    const int64_t cpuMs = (ThreadCpuNs() - cpuBefore) / 1000000;
    EXPECT_LT(cpuMs, 45) << "processor time of three 30 ms waits";
}

TEST_F(FrameTimerTest, CounterBelowOneKilohertzFallsBackToTheMillisecondClock) {
    UseVirtualClock(500, 1);  // 500 Hz: 0 ticks per millisecond
    FrameTimer timer;
    timer.Start();
    EXPECT_EQ(timer.ticksPerMs, 0);
    timer.Restart();
    timer.WaitUntil(30);  // must neither divide by zero nor wait forever
    const int64_t elapsed = timer.Elapsed();
    EXPECT_GE(elapsed, 30);
    EXPECT_LT(elapsed, 40);
}

}  // namespace
