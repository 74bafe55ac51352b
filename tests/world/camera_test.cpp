// The camera: clamped to the level, and moving every layer and the background.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/world/world.h"
#include "tests/support/installed_level.h"

namespace {

// Checks the camera through the world's globals: first the clamping against g_LevelWidth and
// g_LevelHeight, then how SetCamera moves the layers and g_Background. Each test sets the globals
// it needs and puts them back, since later tests share them.
struct ClampCase {
    int width, height;
    int32_t x, y;
    int32_t wantX, wantY;
};

TEST(ClampCamera, KeepsTheViewInsideTheLevel) {
    // The view is 640 x 480 and a tile 32 pixels, so 100 x 30 tiles allow x up to 3200 - 640 =
    // 2560 and y up to 960 - 480 = 480.
    const ClampCase cases[] = {
        {100, 30, -5, 700, 0, 480},
        {100, 30, 3000, 100, 2560, 100},
        {100, 30, 2560, 480, 2560, 480},
        {100, 30, 17, 33, 17, 33},
        {20, 15, 5, 5, 0, 0},
        {20, 15, -100, 900, 0, 0},
        {19, 14, 100, 100, -32, -32},  // smaller than the view: the upper bounds win
    };
    for (const ClampCase& c : cases) {
        g_LevelWidth = c.width;
        g_LevelHeight = c.height;
        int32_t x = c.x;
        int32_t y = c.y;
        ClampCamera(x, y);
        EXPECT_EQ(x, c.wantX) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
    g_LevelWidth = 0;
    g_LevelHeight = 0;
}

TEST(SetCamera, MovesAllLayersAndStepsTheBackgroundByTwo) {
    InstalledLevel level(EmptyTextLevel(40, 20));
    BackgroundLayer background;
    ASSERT_TRUE(background.picture.Create(640, 480));
    // The background is a local object, so the global must not keep pointing to it after the test.
    BackgroundLayer* saved = g_Background;
    g_Background = &background;

    // The background steps by 2 whatever the distance: from 0 it wraps to 640 - 2 = 638.
    SetCamera(7, 3);  // right by 7
    EXPECT_EQ(background.offsetX, 638);
    for (int i = 0; i < kLayerCount; ++i) {
        EXPECT_EQ(g_Layers[i]->GetPositionX(), 7);
        EXPECT_EQ(g_Layers[i]->GetPositionY(), 3);
    }
    SetCamera(6, 3);  // left by 1
    EXPECT_EQ(background.offsetX, 0);
    SetCamera(6, 90);  // y alone
    EXPECT_EQ(background.offsetX, 0);
    EXPECT_EQ(g_Layers[kFrontLayer]->GetPositionY(), 90);
    for (int i = 0; i < 10; ++i) {
        SetCamera(6 + 4 * (i + 1), 90);
    }
    EXPECT_EQ(g_Layers[kMainLayer]->GetPositionX(), 46);
    EXPECT_EQ(background.offsetX, 620) << "ten moves right slide the picture 20 left";

    g_Background = saved;
}

}  // namespace
