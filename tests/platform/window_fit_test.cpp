// The --window geometry on desktops of many shapes: whole multiples, centred, the
// top-left corner always on the desktop.
#include <gtest/gtest.h>

#include "platform/window_fit.h"

namespace {

TEST(WindowFit, LargestWholeMultipleCentredOnTheUsableArea)
{
    struct Case {
        WindowRect usable;
        WindowRect window;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {320, 60, 1280, 960}},
        {{0, 0, 1024, 768}, {192, 144, 640, 480}},
        {{0, 0, 1280, 959}, {320, 239, 640, 480}},    // one line short of twice
        {{0, 27, 1920, 1053}, {320, 73, 1280, 960}},  // a panel along the top
        {{1920, 0, 2560, 1440}, {2240, 0, 1920, 1440}},  // the second display
        {{0, 0, 3840, 2160}, {640, 120, 2560, 1920}},
        {{0, 0, 600, 400}, {0, 0, 640, 480}},          // smaller than the picture
        {{100, 50, 640, 480}, {100, 50, 640, 480}},
    };
    for (const Case& c : cases) {
        const WindowRect got = FitGameWindow(c.usable, 640, 480);
        EXPECT_EQ(got.x, c.window.x) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.y, c.window.y) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.width, c.window.width) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.height, c.window.height) << c.usable.width << "x" << c.usable.height;
    }
}

}  // namespace
