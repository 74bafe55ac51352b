// The game's message queue on a running platform: a posted quit comes next.
#include "platform/system/quit_request.h"

#include <gtest/gtest.h>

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

}  // namespace
