// The platform on a real X display (a virtual one under xvfb-run): the renderer
// and its streaming texture, the refresh wait, and the keyboard device with its
// focus, driven from outside with xdotool as a user would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "tests/support/game_run.h"

namespace {

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlatformOptions options;
        options.windowed = true;
        ASSERT_TRUE(StartPlatform(options));
        ASSERT_TRUE(CreateGameWindow("Brumbix Window Test"));
        window_ = RunShell("xdotool search --sync --name '^Brumbix Window Test$' | head -n 1");
        ASSERT_FALSE(window_.empty());
        RunShell("xdotool windowfocus --sync " + window_);
        for (int i = 0; i < 600 && !GameWindowHasFocus(); ++i) {
            Settle();
        }
    }
    void TearDown() override { StopPlatform(); }

    // Lets the X server's events reach SDL.
    static void Settle()
    {
        PumpGameEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::string window_;
};

TEST_F(RealWindow, FlipsShowTheBackBufferAndWaitForTheRefresh)
{
    const std::string shot = ::testing::TempDir() + "window-shot.bmp";
    std::remove(shot.c_str());
    Screen::AddShot(4, shot.c_str());
    Screen screen;
    ASSERT_TRUE(screen.Create(640, 480, 16));
    screen.GetBack()->PutPixel(5, 6, 0xF800);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) {
        screen.Flip();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Six flips span at least five refreshes of a display of at most 120 Hz.
    EXPECT_GT(ms, 5 * 1000.0 / 120.0 * 0.9);
    Surface saved;
    ASSERT_TRUE(saved.LoadBmp(shot.c_str()));
    EXPECT_EQ(saved.GetPixel(5, 6), 0xF800u);
    std::remove(shot.c_str());
}

TEST_F(RealWindow, KeysFromTheDeviceAndTheLostFocus)
{
    Input input;
    ASSERT_TRUE(input.Create());
    ASSERT_TRUE(GameWindowHasFocus());
    input.Update();
    EXPECT_EQ(input.GetKeyState(kKeyLeft), kStateUp);

    // Waits for the key to arrive, one update at a time, as the main loop would.
    auto updateUntil = [&input](int key, int state) {
        for (int i = 0; i < 600 && input.GetKeyState(key) != state; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            input.Update();
        }
        return input.GetKeyState(key);
    };
    RunShell("xdotool keydown --window " + window_ + " Left");
    EXPECT_EQ(updateUntil(kKeyLeft, kStatePressed), kStatePressed);
    input.Update();
    EXPECT_EQ(input.GetKeyState(kKeyLeft), kStateHeld);
    RunShell("xdotool keyup --window " + window_ + " Left");
    EXPECT_EQ(updateUntil(kKeyLeft, kStateReleased), kStateReleased);
    input.Update();
    EXPECT_EQ(input.GetKeyState(kKeyLeft), kStateUp);

    // The keypad's Enter is not the main Enter.
    RunShell("xdotool keydown --window " + window_ + " KP_Enter");
    EXPECT_EQ(updateUntil(210, kStatePressed), kStatePressed);
    EXPECT_EQ(input.GetKeyState(kKeyEnter), kStateUp);
    RunShell("xdotool keyup --window " + window_ + " KP_Enter");
    updateUntil(210, kStateUp);

    // Focus to the root window: the device is lost and nothing changes ...
    RunShell("xdotool keydown --window " + window_ + " Right");
    updateUntil(kKeyRight, kStateHeld);
    const std::string root = RunShell("xdotool search --maxdepth 0 '' 2>/dev/null | head -n 1");
    RunShell("xdotool windowfocus --sync " + root);
    for (int i = 0; i < 600 && GameWindowHasFocus(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        input.Update();
    }
    ASSERT_FALSE(GameWindowHasFocus());
    for (int i = 0; i < 5; ++i) {
        input.Update();
        EXPECT_EQ(input.GetKeyState(kKeyRight), kStateHeld);
    }
    RunShell("xdotool keyup Right");
    // ... and when the focus is back every key starts from up.
    RunShell("xdotool windowfocus --sync " + window_);
    for (int i = 0; i < 600 && !GameWindowHasFocus(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        input.Update();
    }
    ASSERT_TRUE(GameWindowHasFocus());
    input.Update();
    EXPECT_EQ(input.GetKeyState(kKeyRight), kStateUp);
}

}  // namespace
