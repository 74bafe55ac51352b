// The --window geometry on desktops of many shapes, with and without a window
// manager's frame: whole multiples whose frame fits, centred, the frame's top-left
// corner always on the desktop.
#include "platform/display/window_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowFit, LargestWholeMultipleCentredOnTheUsableArea) {
    // Rectangles as left, top, right, bottom (exclusive).
    struct Case {
        Rect usable;
        Rect window;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {320, 60, 1600, 1020}},
        {{0, 0, 1024, 768}, {192, 144, 832, 624}},
        {{0, 0, 1280, 959}, {320, 239, 960, 719}},       // one line short of twice
        {{0, 27, 1920, 1080}, {320, 73, 1600, 1033}},    // a panel along the top
        {{1920, 0, 4480, 1440}, {2240, 0, 4160, 1440}},  // the second display
        {{0, 0, 3840, 2160}, {640, 120, 3200, 2040}},
        {{0, 0, 600, 400}, {0, 0, 640, 480}},  // smaller than the picture
        {{100, 50, 740, 530}, {100, 50, 740, 530}},
    };
    for (const Case& c : cases) {
        const Rect got = FitGameWindow(c.usable, FrameBorders{}, 640, 480);
        SCOPED_TRACE(std::to_string(c.usable.right - c.usable.left) + "x" +
                     std::to_string(c.usable.bottom - c.usable.top) + "+" +
                     std::to_string(c.usable.left) + "+" + std::to_string(c.usable.top));
        EXPECT_EQ(got.left, c.window.left);
        EXPECT_EQ(got.top, c.window.top);
        EXPECT_EQ(got.right, c.window.right);
        EXPECT_EQ(got.bottom, c.window.bottom);
    }
}

// The frame is what openbox puts around a window: 1 pixel at the sides and the bottom
// edge's 5, a title bar of 20. The window is the inside of the frame.
TEST(WindowFit, TheFrameFitsTheUsableAreaToo) {
    const FrameBorders frame{1, 20, 1, 5};
    struct Case {
        Rect usable;
        Rect window;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {320, 67, 1600, 1027}},  // twice still fits, frame and all
        {{0, 0, 1280, 1024}, {320, 279, 960, 759}},   // twice would be 2 pixels too wide
        {{0, 0, 1282, 985}, {1, 20, 1281, 980}},      // twice, to the pixel
        {{0, 0, 1282, 984}, {321, 259, 961, 739}},    // one row short of it
        {{0, 0, 1024, 768}, {192, 151, 832, 631}},
        {{0, 0, 600, 400}, {1, 20, 641, 500}},  // smaller than the picture: frame at 0, 0
    };
    for (const Case& c : cases) {
        const Rect got = FitGameWindow(c.usable, frame, 640, 480);
        SCOPED_TRACE(std::to_string(c.usable.right) + "x" + std::to_string(c.usable.bottom));
        EXPECT_EQ(got.left, c.window.left);
        EXPECT_EQ(got.top, c.window.top);
        EXPECT_EQ(got.right, c.window.right);
        EXPECT_EQ(got.bottom, c.window.bottom);
    }
}

}  // namespace
