// The picture in a resized real window, for each way of scaling it: fit fills the window at
// 4:3 with sharp pixels, integer uses whole multiples only, smooth fills at 4:3 blending
// neighbouring pixels; black bars take the rest.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/display/screen.h"
#include "platform/display/window.h"
#include "platform/input/events.h"
#include "platform/platform.h"
#include "tests/platform/display/x_window_picture.h"
#include "tests/support/game_run.h"

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;

struct ScaleCase {
    const char* name;
    PictureScale scale;
    int left, top, width, height;  // where the picture lands in a 1000 x 700 window
    bool blends;                   // colours between white and red appear
};

// 700 high at 4:3 is 933.3 wide; one whole multiple of 640 x 480 is all that fits.
const ScaleCase kCases[] = {
    {"fit", PictureScale::Fit, 33, 0, 933, 700, false},
    {"integer", PictureScale::Integer, 180, 110, 640, 480, false},
    {"smooth", PictureScale::Smooth, 33, 0, 933, 700, true},
};

class ScaledWindow : public ::testing::TestWithParam<ScaleCase> {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        PlatformOptions options;
        options.windowed = true;
        options.scale = GetParam().scale;
        ASSERT_TRUE(StartPlatform(options));
        ASSERT_TRUE(CreateGameWindow("Brumbix Scale Test"));
    }
    void TearDown() override { StopPlatform(); }

    static void Settle() {
        PumpGameEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST_P(ScaledWindow, ThePictureFillsTheWindowAsTheScaleSays) {
    const ScaleCase& c = GetParam();
    Screen screen;
    ASSERT_TRUE(screen.Create(640, 480, 16));
    // White on the left, red on the right: a sharp edge to blend or not.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            screen.GetBack()->PutPixel(x, y, x < 320 ? 0xFFFF : 0xF800);
        }
    }
    const std::string window =
        RunShell("xdotool search --sync --name '^Brumbix Scale Test$' | head -n 1");
    ASSERT_FALSE(window.empty());
    RunShell("xdotool windowsize " + window + " " + std::to_string(kWindowWidth) + " " +
             std::to_string(kWindowHeight));
    for (int i = 0; i < 10; ++i) {
        screen.Flip();
        Settle();
    }
    const XWindowPicture shown = TakeXWindowPicture(window);
    ASSERT_TRUE(shown.error.empty()) << shown.error;
    ASSERT_EQ(shown.width, kWindowWidth);
    ASSERT_EQ(shown.height, kWindowHeight);
    // The two colours as the display shows them, from the middle of each half.
    const size_t middleRow = static_cast<size_t>(shown.height / 2) * shown.width;
    const uint32_t white = shown.pixels[middleRow + shown.width / 4];
    const uint32_t red = shown.pixels[middleRow + shown.width * 3 / 4];
    ASSERT_NE(white, red);
    int left = shown.width, top = shown.height, right = -1, bottom = -1;
    int between = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const uint32_t pixel = shown.pixels[static_cast<size_t>(y) * shown.width + x];
            if (pixel == 0) {
                continue;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            between += pixel != white && pixel != red;
        }
    }
    EXPECT_NEAR(left, c.left, 1);
    EXPECT_EQ(top, c.top);
    EXPECT_NEAR(right - left + 1, c.width, 1);
    EXPECT_EQ(bottom - top + 1, c.height);
    if (c.blends) {
        EXPECT_GT(between, 0);
    } else {
        EXPECT_EQ(between, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWindow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
