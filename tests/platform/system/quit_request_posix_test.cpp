// Quit signals on POSIX: signals from before the platform's start count, and only the
// first.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/platform.h"
#include "platform/system/clock.h"
#include "platform/system/quit_request.h"

namespace {

// The game catches signals before it opens its outputs, well before the platform starts: a
// signal then is still the run's quit request, and every later one is absorbed, the same
// kind included (each would end the test program otherwise).
TEST(QuitRequest, TheFirstSignalCountsFromTheStartAndLaterOnesAreAbsorbed) {
    CatchQuitSignals();
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_EQ(raise(SIGINT), 0);
    ASSERT_EQ(raise(SIGTERM), 0);
    PlatformOptions options;
    options.headless = true;
    ASSERT_TRUE(StartPlatform(options));
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(QuitRequestCode(), 128 + SIGTERM);
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_EQ(QuitRequestCode(), 128 + SIGTERM);
    StopPlatform();
    UseSystemClock();
}

}  // namespace
