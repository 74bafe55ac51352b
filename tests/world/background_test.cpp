// The wrapping background: its four copies from the offset, drawing from an origin,
// and the one-wrap shifts.
#include <gtest/gtest.h>

#include "game/world/background_layer.h"
#include "tests/world/world_fixtures.h"

namespace {

constexpr uint16_t kUntouched = 0x03FF;  // column 1023: never a picture pixel

// Each of the 640 columns has its own value; rows differ by a multiple of 1024, so
// a pixel tells its column exactly and its row modulo 64.
uint16_t PicturePixel(int x, int y) {
    return static_cast<uint16_t>(x | (y % 64) << 10);
}

class BackgroundTest : public ::testing::Test {
  protected:
    void Load(int width, int height) {
        const std::string file = folder.File("back.bmp");
        WriteBmp565(file, width, height, PicturePixel);
        ASSERT_EQ(background.Create(&target.screen, file.c_str(), 2), 1);
        ASSERT_EQ(background.picture.GetWidth(), width);
    }

    // Every target pixel shows picture pixel ((sx - x - ox) mod W, (sy - y - oy) mod H)
    // inside the picture's area at the origin, and nothing changes outside it.
    void ExpectWrapped(int originX, int originY, int width, int height) {
        const int ox = background.offsetX;
        const int oy = background.offsetY;
        for (int sy = 0; sy < 480; ++sy) {
            for (int sx = 0; sx < 640; ++sx) {
                const int px = sx - originX;
                const int py = sy - originY;
                uint16_t expected = kUntouched;
                if (px >= 0 && px < width && py >= 0 && py < height) {
                    expected = PicturePixel(((px - ox) % width + width) % width,
                                            ((py - oy) % height + height) % height);
                }
                ASSERT_EQ(target.At(sx, sy), expected) << "at " << sx << "," << sy;
            }
        }
    }

    TempFolder folder{"brumbix-world"};
    MemoryScreen target;
    BackgroundLayer background;
};

TEST_F(BackgroundTest, CreateNeedsAScreenAndAFileName) {
    EXPECT_EQ(background.Create(nullptr, "media/gfx6.bmp", 2), -1);
    EXPECT_EQ(background.Create(&target.screen, nullptr, 2), -2);
    EXPECT_EQ(background.Create(&target.screen, folder.File("none.bmp").c_str(), 2), 0);
    EXPECT_EQ(background.offsetX, 0);
    EXPECT_EQ(background.offsetY, 0);
}

TEST_F(BackgroundTest, WrapsThePictureAroundItsOffset) {
    Load(640, 480);
    const struct {
        int ox, oy;
    } offsets[] = {{0, 0}, {1, 0}, {638, 0}, {639, 0}, {100, 50}, {0, 479}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(::testing::Message() << "offset " << o.ox << "," << o.oy);
        background.offsetX = o.ox;
        background.offsetY = o.oy;
        target.Fill(kUntouched);
        background.Draw(target.back);
        ExpectWrapped(0, 0, 640, 480);
    }
}

TEST_F(BackgroundTest, DrawAtPlacesThePictureAtTheOrigin) {
    Load(640, 480);
    background.offsetX = 200;
    target.Fill(kUntouched);
    background.DrawAt(0, 0, target.back);
    ExpectWrapped(0, 0, 640, 480);

    target.Fill(kUntouched);
    background.DrawAt(30, 20, target.back);
    ExpectWrapped(30, 20, 640, 480);
}

TEST_F(BackgroundTest, ASmallPictureCoversOnlyItsOwnSize) {
    Load(320, 200);
    background.offsetX = 100;
    target.Fill(kUntouched);
    background.Draw(target.back);
    ExpectWrapped(0, 0, 320, 200);
}

TEST_F(BackgroundTest, ShiftsWrapOnceAtThePicturesWidth) {
    Load(640, 480);
    const struct {
        int start;
        bool right;
        int n;
        int expected;
    } shifts[] = {
        {0, false, 2, 638}, {1, false, 2, 639}, {2, false, 2, 0},    {100, false, 1, 99},
        {639, true, 1, 0},  {638, true, 2, 0},  {637, true, 2, 639}, {5, true, 2, 7},
    };
    for (const auto& s : shifts) {
        background.offsetX = s.start;
        if (s.right) {
            background.ShiftRight(s.n);
        } else {
            background.ShiftLeft(s.n);
        }
        EXPECT_EQ(background.offsetX, s.expected)
            << s.start << (s.right ? " right " : " left ") << s.n;
    }
    // After the left shift from 0 the screen shows columns 2..639, then 0 and 1.
    background.offsetX = 0;
    background.ShiftLeft(2);
    target.Fill(kUntouched);
    background.Draw(target.back);
    EXPECT_EQ(target.At(0, 0), PicturePixel(2, 0));
    EXPECT_EQ(target.At(637, 0), PicturePixel(639, 0));
    EXPECT_EQ(target.At(638, 5), PicturePixel(0, 5));
    EXPECT_EQ(target.At(639, 5), PicturePixel(1, 5));
}

}  // namespace
