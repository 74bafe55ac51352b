// The HUD over a filled back buffer: the keyed panel, one icon per life 8 pixels
// apart from x = 73, and the two-digit level number in green.
#include "game/shell/hud.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/objects/objects.h"
#include "game/shell/shell.h"
#include "tests/screens/headless_screen.h"

namespace {

// All five values differ, so a pixel read back tells which layer was drawn last at that spot.
constexpr uint32_t kBackground = 0x0841;
constexpr uint32_t kPanelKey = 0x1234;
constexpr uint32_t kPanelColour = 0x4208;
constexpr uint32_t kIconColour = 0xFFFF;
constexpr uint32_t kGreen = 0x07E0;

class Hud : public testing::Test {
  protected:
    void SetUp() override {
        UseHeadlessScreen();
        ASSERT_TRUE(panel_.Create(160, 120));
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                // The 40 x 40 corner holds the key colour, the rest the panel colour. The corner
                // must be filled before the key is taken from the top left pixel.
                panel_.PutPixel(x, y, x < 40 && y < 40 ? kPanelKey : kPanelColour);
            }
        }
        panel_.SetColourKeyFromTopLeft();
        ASSERT_TRUE(icon_.Create(6, 6));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                icon_.PutPixel(x, y, kIconColour);
            }
        }
        // The globals point at members of this fixture, so TearDown has to clear them before the
        // surfaces are destroyed.
        g_HudPanel = &panel_;
        g_LifeIcon = &icon_;
        // Level and lives are not put back by TearDown; each test starts from the values set here.
        g_Level = 0;
        g_Player[0].vars[kPlayerLives] = 3;
    }
    void TearDown() override {
        g_HudPanel = nullptr;
        g_LifeIcon = nullptr;
    }

    // The level number's green pixels, as their positions.
    std::vector<int> GreenPixels() const {
        std::vector<int> found;
        const Surface* back = g_Screen->GetBack();
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (back->GetPixel(x, y) == kGreen) {
                    // Packs the position into one number: (71, 97) becomes 97 * 640 + 71 = 62151,
                    // and % 640 and / 640 give x and y back.
                    found.push_back(y * 640 + x);
                }
            }
        }
        return found;
    }

    Surface panel_;
    Surface icon_;
};

TEST_F(Hud, ThreeLivesDrawIconsAt73And81And89OverTheKeyedPanel) {
    FillBack(kBackground);
    DrawHud();
    const Surface* back = g_Screen->GetBack();
    EXPECT_EQ(back->GetPixel(5, 5), kBackground) << "the panel's key colour is transparent";
    EXPECT_EQ(back->GetPixel(50, 5), kPanelColour);
    for (int x = 60; x < 110; ++x) {
        // Icons are 6 pixels wide at a step of 8, which leaves gaps of 2: the third starts at 73 +
        // 2 * 8 = 89 and ends at 94. Rows 63 and 68 are the icons' first and last, so 62 and 69
        // below must be free of them.
        const bool icon = (x >= 73 && x < 79) || (x >= 81 && x < 87) || (x >= 89 && x < 95);
        EXPECT_EQ(back->GetPixel(x, 63) == kIconColour, icon) << "x " << x;
        EXPECT_EQ(back->GetPixel(x, 68) == kIconColour, icon) << "x " << x;
    }
    EXPECT_NE(back->GetPixel(73, 62), kIconColour);
    EXPECT_NE(back->GetPixel(73, 69), kIconColour);
}

TEST_F(Hud, NoLivesNoIcons) {
    g_Player[0].vars[kPlayerLives] = 0;
    FillBack(kBackground);
    DrawHud();
    // Row 65 runs through the middle of where icons would be, and the range reaches past the place
    // of a third one.
    for (int x = 60; x < 120; ++x) {
        EXPECT_NE(g_Screen->GetBack()->GetPixel(x, 65), kIconColour) << "x " << x;
    }
}

TEST_F(Hud, LevelNumberIsGreenFromX71Y97AndCountsFromOne) {
    // Without the pictures only the number is drawn over the background.
    g_HudPanel = nullptr;
    g_LifeIcon = nullptr;
    std::vector<std::vector<int>> shown;
    for (int level : {0, 9, 10}) {  // "01", "10", "11"
        g_Level = level;
        FillBack(kBackground);
        DrawHud();
        const std::vector<int> green = GreenPixels();
        ASSERT_FALSE(green.empty()) << "level " << level;
        // One past the last column, so the first green pixel found lowers it.
        int left = 640;
        for (int p : green) {
            left = std::min(left, p % 640);
            EXPECT_GE(p / 640, 97);
            EXPECT_LT(p / 640, 97 + 32);
        }
        // A digit's ink need not begin at the edge of its cell, so the leftmost pixel may lie at
        // 71 to 74.
        EXPECT_GE(left, 71);
        EXPECT_LT(left, 71 + 4);
        shown.push_back(green);
    }
    // The lists are gathered in the same scan order, so unequal lists mean different digits on the
    // screen.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
}

TEST_F(Hud, MissingPicturesStillDrawTheLevelNumber) {
    g_HudPanel = nullptr;
    g_LifeIcon = nullptr;
    FillBack(kBackground);
    DrawHud();
    EXPECT_FALSE(GreenPixels().empty());
    // This point lies inside the first icon's area, x 73 to 78 and y 63 to 68, so background here
    // shows that no icon was drawn.
    EXPECT_EQ(g_Screen->GetBack()->GetPixel(75, 65), kBackground);
}

}  // namespace
