// The headless Screen with its shots, the message queue and the virtual clock.
#include "platform/display/screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/display/window.h"
#include "platform/input/events.h"
#include "platform/platform.h"
#include "platform/system/clock.h"
#include "platform/system/latin1.h"
#include "platform/system/message_box.h"
#include "platform/system/quit_request.h"

namespace {

// Runs the platform without a display and checks what a headless game can observe: saved pictures
// of flips, the quit message, the stepping clock and message boxes on standard error. The fixture
// starts the platform before the window and stops it after each test. A headless start leaves the
// virtual clock in place, so TearDown puts the system clock back for the tests that follow.
class HeadlessPlatform : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformOptions options;
        options.headless = true;
        ASSERT_TRUE(StartPlatform(options));
        ASSERT_TRUE(CreateGameWindow("Brumbix"));
    }
    void TearDown() override {
        StopPlatform();
        UseSystemClock();
    }
};

TEST_F(HeadlessPlatform, ShotsSaveTheBackBufferOfTheirFlip) {
    const std::string first = ::testing::TempDir() + "shot1.bmp";
    const std::string second = ::testing::TempDir() + "shot2.png";
    // A picture left by an earlier run would let the checks below pass without a new shot.
    std::remove(first.c_str());
    std::remove(second.c_str());
    // Shots are registered before the flips and count them from 0, so shot 1 is the second flip.
    // The file's extension selects BMP or PNG.
    Screen::AddShot(1, first.c_str());
    Screen::AddShot(2, second.c_str());
    Screen screen;
    ASSERT_TRUE(screen.Create(640, 480, 16));
    // A depth of 32 is refused, and the attempt on a temporary Screen leaves the first one usable.
    EXPECT_FALSE(Screen().Create(640, 480, 32));
    EXPECT_EQ(screen.GetFrontFormat().greenMask, kFormat565.greenMask);
    Surface* back = screen.GetBack();
    EXPECT_EQ(back->GetClipRect().right, 640);
    EXPECT_EQ(back->GetClipRect().bottom, 480);
    for (int flip = 0; flip < 3; ++flip) {
        // The colour differs with each flip, 0x1000, 0x2000, 0x3000, so the saved pixel tells
        // which flip was caught.
        back->PutPixel(10, 20, 0x1000u * (flip + 1));
        back->PutPixel(639, 479, 0x07E0);
        screen.Flip();
    }
    EXPECT_EQ(screen.GetFlipCount(), 3);
    Surface shot;
    ASSERT_TRUE(shot.LoadBmp(first.c_str()));
    EXPECT_EQ(shot.GetWidth(), 640);
    EXPECT_EQ(shot.GetPixel(10, 20), 0x2000u);  // the picture of flip 1
    EXPECT_EQ(shot.GetPixel(639, 479), 0x07E0u);
    FILE* png = std::fopen(second.c_str(), "rb");
    ASSERT_NE(png, nullptr);
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, png), 4u);
    std::fclose(png);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
}

// The quit shows up without another pump, and peeking takes it off the queue, so the next peek
// finds nothing.
TEST_F(HeadlessPlatform, APostedQuitIsTheNextMessage) {
    PumpGameEvents();
    EXPECT_EQ(PeekGameMessage(), Message::None);
    PostQuitMessage(0);
    EXPECT_EQ(PeekGameMessage(), Message::Quit);
    EXPECT_EQ(GetQuitCode(), 0);
    EXPECT_EQ(PeekGameMessage(), Message::None);
    EXPECT_TRUE(GameWindowHasFocus());
}

// Reading the clock is what moves it, so one more reading between the two would double the
// difference.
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

// Bytes from 0x80 up become two: 0xE4 gives 0xC0 + 3 and 0x80 + 0x24, that is C3 A4. The literals
// are split after the escape because the c that follows would be read as another hex digit. A null
// text gives an empty string.
TEST(MessageText, LatinOneBecomesUtf8) {
    EXPECT_EQ(Latin1ToUtf8("N\xE4"
                           "chster Level:"),
              "N\xC3\xA4"
              "chster Level:");
    EXPECT_EQ(Latin1ToUtf8("Ung\xFCltiger \xDF\xFF"), "Ung\xC3\xBCltiger \xC3\x9F\xC3\xBF");
    EXPECT_EQ(Latin1ToUtf8(nullptr), "");
}

TEST_F(HeadlessPlatform, MessagesGoToStandardError) {
    ::testing::internal::CaptureStderr();
    ShowMessageBox("Falsche Version der Fmod-API!", "ERROR", MessageIcon::Warning);
    const std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Falsche Version der Fmod-API!"), std::string::npos) << text;
}

}  // namespace
