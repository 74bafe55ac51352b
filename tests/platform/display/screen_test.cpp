// The headless Screen and its flip hook, which saves shots of its flips.
#include "platform/display/screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/headless_platform.h"
#include "tests/support/temp_folder.h"

namespace {

// The pictures the flip hook saves: file by flip index, as the game's --shot does.
std::vector<std::pair<int, std::string>> g_shots;

// A flip calls this hook with its index and the surface it shows, and the hook saves that surface
// under each g_shots entry carrying the same index. The test fills g_shots before installing the
// hook, draws, flips, and then judges the saved files alone. A flip without an entry saves
// nothing.
void SaveShots(int flipIndex, const Surface& shown) {
    for (const auto& shot : g_shots) {
        if (shot.first == flipIndex) {
            EXPECT_TRUE(shown.Save(shot.second.c_str())) << shot.second;
        }
    }
}

TEST_F(HeadlessPlatform, ShotsSaveTheBackBufferOfTheirFlip) {
    const std::string first = ScratchFile("shot1.bmp");
    const std::string second = ScratchFile("shot2.png");
    // A file left by an earlier run would let the checks below pass without a new shot.
    std::remove(first.c_str());
    std::remove(second.c_str());
    g_shots = {{1, first}, {2, second}};
    SetFlipHook(SaveShots);
    Screen screen;
    ASSERT_TRUE(screen.Create(640, 480, 16));
    EXPECT_FALSE(Screen().Create(640, 480, 32));
    EXPECT_EQ(screen.GetFrontFormat().greenMask, kFormat565.greenMask);
    Surface* back = screen.GetBack();
    EXPECT_EQ(back->GetClipRect().right, 640);
    EXPECT_EQ(back->GetClipRect().bottom, 480);
    for (int flip = 0; flip < 3; ++flip) {
        // The flips draw 0x1000, 0x2000 and 0x3000 here, so a shot taken one flip early or late
        // reads a different value.
        back->PutPixel(10, 20, 0x1000u * (flip + 1));
        back->PutPixel(639, 479, 0x07E0);
        screen.Flip();
    }
    SetFlipHook(nullptr);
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
    // Byte 0 of a PNG signature is not a letter; the name starts at byte 1.
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
}

}  // namespace
