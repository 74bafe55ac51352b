// The platform on a real X display (a virtual one under xvfb-run): the renderer
// and its streaming texture, the refresh wait, and the keyboard device with its
// focus, driven from outside with xdotool as a user would.
#include "platform/display/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/display/screen.h"
#include "platform/input/events.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "tests/platform/display/x_window_picture.h"
#include "tests/support/default_keys.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

// The picture the flip hook saves, and the flip it is saved after.
constexpr int kShotFlip = 4;
std::string g_shotFile;

void SaveShot(int flipIndex, const Surface& shown) {
    if (flipIndex == kShotFlip) {
        EXPECT_TRUE(shown.Save(g_shotFile.c_str()));
    }
}

class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlatformOptions options;
        options.windowed = true;
        ASSERT_TRUE(StartPlatform(options));
        ASSERT_TRUE(CreateGameWindow("Brumbix Window Test"));
        BindDefaultKeys();
        FindWindow();
        ASSERT_FALSE(window_.empty());
        RunShell("xdotool windowfocus --sync " + window_);
        for (int i = 0; i < 600 && !GameWindowHasFocus(); ++i) {
            Settle();
        }
    }
    void TearDown() override { StopPlatform(); }

    // The X id of the game window; creating a renderer may make SDL replace it.
    void FindWindow() {
        window_ = RunShell("xdotool search --sync --name '^Brumbix Window Test$' | head -n 1");
        while (!window_.empty() && (window_.back() == '\n' || window_.back() == ' ')) {
            window_.pop_back();
        }
    }

    // Lets the X server's events reach SDL.
    static void Settle() {
        PumpGameEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::string window_;
};

TEST_F(RealWindow, FlipsShowTheBackBufferAndWaitForTheRefresh) {
    const std::string shot = ScratchFile("window-shot.bmp");
    std::remove(shot.c_str());
    g_shotFile = shot;
    SetFlipHook(SaveShot);
    Screen screen;
    ASSERT_TRUE(screen.Create(640, 480, 16));
    screen.GetBack()->PutPixel(5, 6, 0xF800);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) {
        screen.Flip();
    }
    SetFlipHook(nullptr);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Six flips span at least five refreshes of a display of at most 120 Hz.
    EXPECT_GT(ms, 5 * 1000.0 / 120.0 * 0.9);
    Surface saved;
    ASSERT_TRUE(saved.LoadBmp(shot.c_str()));
    EXPECT_EQ(saved.GetPixel(5, 6), 0xF800u);
    std::remove(shot.c_str());
}

// The colour a display of 8 bits per channel shows for an RGB565 value: SDL's own
// widening, the one it applies to an RGB565 texture.
uint32_t ShownColour(uint16_t value) {
    uint32_t colour = 0;
    SDL_ConvertPixels(1, 1, SDL_PIXELFORMAT_RGB565, &value, 2, SDL_PIXELFORMAT_RGB888, &colour, 4);
    return colour & 0xFFFFFF;
}

TEST_F(RealWindow, TheWindowShowsTheBackBufferScaledWithSdlsColours) {
    Screen screen;
    ASSERT_TRUE(screen.Create(640, 480, 16));
    Surface* back = screen.GetBack();
    // Every row a different run of values, so that a slip of a row or a column, a
    // swapped channel or a wrong pitch shows.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            back->PutPixel(x, y, static_cast<uint32_t>((x * 97 + y * 641) & 0xFFFF));
        }
    }
    for (int i = 0; i < 3; ++i) {
        screen.Flip();
        Settle();
    }
    FindWindow();
    const XWindowPicture shown = TakeXWindowPicture(window_);
    ASSERT_TRUE(shown.error.empty()) << shown.error;
    const int scale = shown.width / 640;
    ASSERT_GE(scale, 1);
    ASSERT_GE(shown.height, 480 * scale);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint32_t expected = ShownColour(static_cast<uint16_t>(back->GetPixel(x, y)));
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const uint32_t pixel =
                        shown.pixels[static_cast<size_t>(y * scale + dy) * shown.width + x * scale +
                                     dx];
                    if (pixel != expected && wrong++ == 0) {
                        first = std::to_string(x) + "," + std::to_string(y) + ": " +
                                std::to_string(pixel) + " for " + std::to_string(expected);
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "first at " << first;
}

// "WxH+X+Y" of an X window, as xdotool reports it.
std::string Geometry(const std::string& window) {
    std::string out = RunShell("xdotool getwindowgeometry --shell " + window);
    int values[4] = {};
    const char* names[4] = {"WIDTH=", "HEIGHT=", "X=", "Y="};
    for (int i = 0; i < 4; ++i) {
        const size_t at = out.find(std::string("\n") + names[i]);
        if (at != std::string::npos) {
            values[i] = std::atoi(out.c_str() + at + 1 + std::strlen(names[i]));
        }
    }
    return std::to_string(values[0]) + "x" + std::to_string(values[1]) + "+" +
           std::to_string(values[2]) + "+" + std::to_string(values[3]);
}

TEST_F(RealWindow, TheWindowIsTheLargestMultipleThatFitsCentred) {
    // The screens this test is run on, the window each must get, and the width of
    // each black bar beside the 4:3 picture in full-screen (a 5:4 screen has its bars
    // above and below).
    struct Case {
        const char* screen;
        const char* window;
        int bar;
    };
    const Case cases[] = {{"1024 768", "640x480+192+144", 0},
                          {"1280 1024", "1280x960+0+32", 0},
                          {"1920 1080", "1280x960+320+60", 240}};
    std::string screen = RunShell("xdotool getdisplaygeometry");
    screen.erase(screen.find_last_not_of("\n ") + 1);
    const Case* expected = nullptr;
    for (const Case& c : cases) {
        expected = screen == c.screen ? &c : expected;
    }
    ASSERT_NE(expected, nullptr) << "no expectation for a screen of " << screen;
    Screen game;
    ASSERT_TRUE(game.Create(640, 480, 16));
    FindWindow();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            game.GetBack()->PutPixel(x, y, 0xFFFF);
        }
    }
    EXPECT_EQ(Geometry(window_), expected->window);

    // Alt+Enter: the whole screen, then the same window again.
    const auto toggleAndWaitFor = [this](const std::string& geometry) {
        RunShell("xdotool key --window " + window_ + " alt+Return");
        for (int i = 0; i < 400 && Geometry(window_) != geometry; ++i) {
            Settle();
        }
        return Geometry(window_);
    };
    const std::string full = screen.replace(screen.find(' '), 1, "x") + "+0+0";
    EXPECT_EQ(toggleAndWaitFor(full), full);
    for (int i = 0; i < 3; ++i) {
        game.Flip();
        Settle();
    }
    // Along the middle row: black bars, then the white picture.
    const XWindowPicture shown = TakeXWindowPicture(window_);
    ASSERT_TRUE(shown.error.empty()) << shown.error;
    const size_t middle = static_cast<size_t>(shown.height / 2) * shown.width;
    const uint32_t white = ShownColour(0xFFFF);
    for (int x : {0, expected->bar - 1, expected->bar, shown.width / 2,
                  shown.width - expected->bar - 1, shown.width - expected->bar, shown.width - 1}) {
        if (x < 0 || x >= shown.width) {
            continue;  // no bars on a 4:3 screen
        }
        const bool inBar = x < expected->bar || x >= shown.width - expected->bar;
        EXPECT_EQ(shown.pixels[middle + x], inBar ? 0u : white) << "x " << x;
    }
    EXPECT_EQ(toggleAndWaitFor(expected->window), expected->window);
}

TEST_F(RealWindow, KeysFromTheDeviceAndTheLostFocus) {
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
