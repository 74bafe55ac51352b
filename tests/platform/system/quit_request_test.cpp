// The game's message queue on a running platform: a posted quit comes next; signals from
// before the start count, and only the first.
#include "platform/system/quit_request.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/display/window.h"
#include "platform/input/events.h"
#include "tests/platform/headless_platform.h"

namespace {

TEST_F(HeadlessPlatform, APostedQuitIsTheNextMessage) {
    PumpGameEvents();
    EXPECT_EQ(PeekGameMessage(), Message::None);
    PostGameQuit(0);
    EXPECT_EQ(PeekGameMessage(), Message::Quit);
    EXPECT_EQ(GetQuitCode(), 0);
    EXPECT_EQ(PeekGameMessage(), Message::None);
    EXPECT_TRUE(GameWindowHasFocus());
}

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
