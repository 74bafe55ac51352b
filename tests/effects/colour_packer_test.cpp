// The packer learns the display's 16-bit layout from its masks and packs 8-bit colours.
#include "game/effects/colour_packer.h"

#include <gtest/gtest.h>

#include "platform/graphics/surface.h"

namespace {

// Checks the packer from two sides: the parameterised cases compare the shifts and drops that
// SetUp derives from a PixelFormat, and the plain tests compare the pixels that Pack builds from
// them. Each test makes its own packer and calls SetUp before it reads a field or packs a colour.
struct LayoutCase {
    const char* name;
    PixelFormat format;
    int32_t shifts[3];  // red, green, blue
    // Low bits each 8-bit channel loses, 8 less the width of its field: a 6-bit green drops 2, a
    // 5-bit one 3.
    int32_t drops[3];
};

class ColourPackerLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ColourPackerLayout, LearnsShiftsAndDropsFromTheMasks) {
    const LayoutCase& c = GetParam();
    ColourPacker packer;
    packer.SetUp(c.format);
    EXPECT_EQ(packer.redShift, c.shifts[0]);
    EXPECT_EQ(packer.greenShift, c.shifts[1]);
    EXPECT_EQ(packer.blueShift, c.shifts[2]);
    EXPECT_EQ(packer.redDrop, c.drops[0]);
    EXPECT_EQ(packer.greenDrop, c.drops[1]);
    EXPECT_EQ(packer.blueDrop, c.drops[2]);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ColourPackerLayout,
                         testing::Values(LayoutCase{"rgb565", kFormat565, {11, 5, 0}, {3, 2, 3}},
                                         LayoutCase{"rgb555", kFormat555, {10, 5, 0}, {3, 3, 3}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             // Becomes part of the test's name, so it must be unique and hold no
                             // spaces or punctuation.
                             return std::string(info.param.name);
                         });

struct PackCase {
    int32_t r, g, b;
    int32_t on565;
    int32_t on555;
};

TEST(ColourPacker, PacksIntoBothLayouts) {
    // Low bits are cut off, not rounded. In the last row 200 >> 3 = 25 and 50 >> 3 = 6, while
    // green 100 gives 100 >> 2 = 25 in six bits but 100 >> 3 = 12 in five.
    const PackCase cases[] = {
        {255, 0, 0, 0xF800, 0x7C00},
        {0, 255, 0, 0x07E0, 0x03E0},
        {0, 0, 255, 0x001F, 0x001F},
        {255, 255, 255, 0xFFFF, 0x7FFF},
        {7, 3, 7, 0, 0},            // below one step of each field
        {8, 4, 8, 0x0821, 0x0401},  // one step each; 4 is one step only of a 6-bit green
        {0, 7, 0, 0x0020, 0},
        {200, 100, 50, (25 << 11) | (25 << 5) | 6, (25 << 10) | (12 << 5) | 6},
    };
    ColourPacker packer565;
    packer565.SetUp(kFormat565);
    ColourPacker packer555;
    packer555.SetUp(kFormat555);
    for (const PackCase& c : cases) {
        EXPECT_EQ(packer565.Pack(c.r, c.g, c.b), c.on565) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(packer555.Pack(c.r, c.g, c.b), c.on555) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColourPacker, MaskWithoutBitsPacksNothingForThatChannel) {
    ColourPacker packer;
    packer.SetUp(PixelFormat{0, 0x07E0, 0x001F, 16});  // must not loop forever
    EXPECT_EQ(packer.Pack(255, 0, 0), 0);
    // The empty red mask leaves the other channels in place: 0x07E0 | 0x001F = 0x07FF.
    EXPECT_EQ(packer.Pack(0, 255, 255), 0x07FF);
}

}  // namespace
