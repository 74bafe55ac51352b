// Surface copies against a pixel-by-pixel reference, the colour key, the blending
// pixel write and the BMP header check.
#include "platform/graphics/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/bmp_check.h"
#include "platform/graphics/surface_internal.h"
#include "tests/support/alloc_watch.h"
#include "tests/support/simd_paths.h"
#include "tests/support/temp_folder.h"

namespace {

// Paints pictures with fixed patterns, runs the surface calls on them and compares the outcome
// with a slower model or with values worked out by hand. Copies are held against Reference,
// squares against single pixel blends, runs of dots against single squares, and records against
// the dots, so each of these steps leans on the one before. The parameterised tests repeat their
// work for the entries of kEverySimdPath. Reference starts from the target as it stands, so it has
// to run before the draw it judges. The BMP tests build headers in memory and touch the disk only
// to load and save.
constexpr uint16_t kKey = 0xF81F;  // magenta
// Differs from the key, so a key pixel copied by mistake can be told from one that was left out.
constexpr uint16_t kBackdrop = 0x1234;

// A picture with rows of every kind: all key, all opaque (with pixels one off
// the key), and key holes between opaque stretches.
void Paint(Surface* picture) {
    for (int y = 0; y < picture->GetHeight(); ++y) {
        for (int x = 0; x < picture->GetWidth(); ++x) {
            // Stays clear of the key by itself: in the largest picture painted here, 72 x 48, it
            // ends at 2048 + 71 * 37 + 47 * 101 = 9422, far below 0xF81F. Only the branches below
            // put the key or its neighbour into a picture.
            uint16_t value = static_cast<uint16_t>(0x0800 + x * 37 + y * 101);
            // Rows 0, 3, 7, 11 and so on hold nothing but key. Row 0 being one of them also makes
            // the top-left pixel the key, which the tests calling SetColourKeyFromTopLeft rely on.
            if (y == 0 || y % 4 == 3) {
                value = kKey;
            } else if ((x + y) % 11 == 0) {
                // Tested before the holes, so it wins where both conditions hold. The value is
                // 0xF81E, a single bit away from the key, which catches a comparison that ignores
                // the lowest bit.
                value = kKey ^ 1;  // next to the key: must be drawn
            } else if (y % 4 != 1 && (x == 0 || (x * 7 + y * 3) % 5 == 0)) {
                // Rows with y % 4 == 1 are left out and stay opaque from end to end. Row 2 shows
                // the mixed kind: its holes are at x = 0, 2, 7, 12 and so on, while x = 9 is the
                // near-key pixel because 9 + 2 = 11.
                value = kKey;
            }
            picture->PutPixel(x, y, value);
        }
    }
}

// The callers fill a target before they narrow its clip rectangle, so the pixels outside the clip
// hold the backdrop too and a write that strays there shows up.
void Fill(Surface* target, uint16_t value) {
    for (int y = 0; y < target->GetHeight(); ++y) {
        for (int x = 0; x < target->GetWidth(); ++x) {
            target->PutPixel(x, y, value);
        }
    }
}

// What a copy must leave, worked out one pixel at a time.
std::vector<uint16_t> Reference(const Surface& source, const Surface& target, int x, int y,
                                const Rect* rect, bool keyed) {
    // Starts from what the target holds now, so pixels the copy must not touch are compared as
    // well. The pitch is added to a pixel pointer and therefore counts pixels, not bytes.
    std::vector<uint16_t> out(target.GetPixels(),
                              target.GetPixels() + target.GetPitch() * target.GetHeight());
    // Without a rectangle the whole picture is the source. Right and bottom are the first column
    // and row no longer copied, as they are for the clip.
    Rect src = rect != nullptr ? *rect : Rect{0, 0, source.GetWidth(), source.GetHeight()};
    const Rect clip = target.GetClipRect();
    for (int sy = src.top; sy < src.bottom; ++sy) {
        for (int sx = src.left; sx < src.right; ++sx) {
            // A rectangle may reach beyond the picture; such pixels are skipped, but they still
            // take up room. With {-2, -3, 5, 5} drawn at 3, 3 the picture's own corner lands at 3
            // + 0 + 2 = 5 across and 3 + 0 + 3 = 6 down.
            if (sx < 0 || sy < 0 || sx >= source.GetWidth() || sy >= source.GetHeight()) {
                continue;
            }
            // The place x, y is where the rectangle's corner goes, not the picture's. For the tile
            // {4, 3, 10, 9} drawn at x = -3, source column 7 is the first to show, in column -3 +
            // 7 - 4 = 0.
            const int dx = x + sx - src.left;
            const int dy = y + sy - src.top;
            if (dx < clip.left || dy < clip.top || dx >= clip.right || dy >= clip.bottom) {
                continue;
            }
            const uint32_t value = source.GetPixel(sx, sy);
            // An opaque copy does not look at the key at all, so there the key pixels are written
            // like the others.
            if (keyed && value == source.GetColourKey()) {
                continue;
            }
            out[dy * target.GetPitch() + dx] = static_cast<uint16_t>(value);
        }
    }
    return out;
}

// One place to draw at, with an optional source rectangle and the target's clip. The rectangle
// counts only when useRect is set; otherwise the copy gets a null pointer and takes the whole
// picture.
struct CopyCase {
    const char* name;
    int x;
    int y;
    bool useRect;
    Rect rect;
    Rect clip;
};

// Matches the 40 x 30 target exactly, so that only the picture's own edges cut the copy.
const Rect kWholeClip{0, 0, 40, 30};
// Leaves margins of 5, 4, 7 and 5 pixels at the left, top, right and bottom, so mixing up two
// neighbouring sides changes the result.
const Rect kInnerClip{5, 4, 33, 25};

// The places fit the narrow 12 x 10 picture: at x = -12 its last column is -1 and nothing shows.
// The wider pictures run through the same table and are cut there instead, the 37-wide one leaving
// columns 0 to 24.
const CopyCase kCopyCases[] = {
    {"inside", 10, 8, false, {}, kWholeClip},
    {"left edge", -5, 8, false, {}, kWholeClip},
    {"right edge", 30, 8, false, {}, kWholeClip},
    {"top edge", 10, -7, false, {}, kWholeClip},
    {"bottom edge", 10, 24, false, {}, kWholeClip},
    {"top-left corner", -9, -9, false, {}, kWholeClip},
    {"bottom-right corner", 35, 27, false, {}, kWholeClip},
    {"wholly left", -12, 8, false, {}, kWholeClip},
    {"wholly right", 40, 8, false, {}, kWholeClip},
    {"wholly above", 10, -10, false, {}, kWholeClip},
    {"wholly below", 10, 30, false, {}, kWholeClip},
    {"inner clip, each side", 2, 1, false, {}, kInnerClip},
    {"inner clip, outside", 34, 4, false, {}, kInnerClip},
    {"tile at sub-tile offset", -3, 17, true, {4, 3, 10, 9}, kWholeClip},
    {"tile cut by inner clip", 30, 22, true, {2, 2, 10, 10}, kInnerClip},
    {"rect past picture", 3, 3, true, {6, 5, 60, 40}, kWholeClip},
    {"wide rect cut by the clip", -6, 2, true, {1, 1, 36, 20}, kInnerClip},
    {"rect before picture", 3, 3, true, {-2, -3, 5, 5}, kWholeClip},
};

// Every row loop the keyed copy has, each checked where the processor has it.
class KeyedCopyPaths : public ForcedSimdPath {};

INSTANTIATE_TEST_SUITE_P(SurfaceCopy, KeyedCopyPaths, kEverySimdPath, SimdPathTestName);

// The source is painted once for each size and kept for all the cases, while each copy gets a
// fresh target. Later copies thus follow others made from the same picture with other rectangles
// and clips.
TEST_P(KeyedCopyPaths, OpaqueAndKeyedMatchThePixelReference) {
    // A narrow picture and ones wide enough for the 16- and 32-pixel row loops.
    const int sizes[][2] = {{12, 10}, {37, 21}, {40, 23}};
    for (const auto& size : sizes) {
        Surface source;
        ASSERT_TRUE(source.Create(size[0], size[1]));
        Paint(&source);
        source.SetColourKey(kKey);
        for (const CopyCase& c : kCopyCases) {
            for (bool keyed : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (keyed ? " keyed " : " opaque ") +
                             std::to_string(size[0]));
                Surface target;
                ASSERT_TRUE(target.Create(40, 30));
                Fill(&target, kBackdrop);
                target.SetClipRect(c.clip);
                const Rect* rect = c.useRect ? &c.rect : nullptr;
                // Must come before the draw: the reference copies the target's present pixels and
                // would otherwise take over the very result it is meant to check.
                const std::vector<uint16_t> expected =
                    Reference(source, target, c.x, c.y, rect, keyed);
                const bool drawn = keyed ? source.DrawKeyed(&target, c.x, c.y, rect)
                                         : source.DrawOpaque(&target, c.x, c.y, rect);
                // Holds for the cases that lie wholly outside as well: a copy with nothing left to
                // draw still reports success.
                EXPECT_TRUE(drawn);
                // Reads the target as one block of 40 * 30 pixels, which needs a pitch equal to
                // the width. The reference has pitch * height entries, so a wider pitch would make
                // the two sizes differ and the comparison fail.
                const std::vector<uint16_t> got(target.GetPixels(), target.GetPixels() + 40 * 30);
                EXPECT_EQ(got, expected);
            }
        }
    }
}

TEST_P(KeyedCopyPaths, EveryOffsetOfATileSheetMatchesTheReference) {
    // Sheet rectangles at every position around a small target: the cached runs
    // must be cut at the rectangle and at every side of the clip.
    Surface sheet;
    ASSERT_TRUE(sheet.Create(72, 48));  // rectangles up to 36 wide: two 32-pixel blocks
    Paint(&sheet);
    sheet.SetColourKeyFromTopLeft();
    const Rect tiles[] = {{8, 8, 16, 16}, {24, 0, 48, 24}, {0, 24, 20, 44}, {36, 4, 72, 40}};
    for (const Rect& tile : tiles) {
        // From -37 the 36-wide tile ends at column -2, wholly outside, and at 47 it starts past
        // the clip's right side of 46. Between them each side of the clip cuts the tile at every
        // possible column; rows go in steps of three to keep the number of copies down.
        for (int y = -37; y <= 47; y += 3) {
            for (int x = -37; x <= 47; ++x) {
                Surface target;
                ASSERT_TRUE(target.Create(48, 48));
                Fill(&target, kBackdrop);
                // The margins are 1, 2, 2 and 3 pixels, so none of the clip's sides falls on the
                // target's own edge.
                target.SetClipRect(Rect{1, 2, 46, 45});
                Surface numbered;
                ASSERT_TRUE(numbered.Create(48, 48));
                Fill(&numbered, kBackdrop);
                numbered.SetClipRect(target.GetClipRect());
                const std::vector<uint16_t> expected = Reference(sheet, target, x, y, &tile, true);
                sheet.DrawKeyed(&target, x, y, &tile);
                const std::vector<uint16_t> got(target.GetPixels(), target.GetPixels() + 48 * 48);
                ASSERT_EQ(got, expected)
                    << "tile at " << tile.left << " drawn at " << x << ", " << y;
                // The same copy as one of a numbered batch, its number past the others.
                const Rect rects[] = {tiles[0], tiles[1], tile};
                // Number 2 picks the third entry of rects, the same tile as in the single copy
                // above. Entries 0 and 1 are only there to be passed over, and nothing of them may
                // appear.
                const NumberedCopy copy{x, y, 2};
                EXPECT_TRUE(sheet.DrawKeyedNumbered(&numbered, rects, 3, &copy, 1));
                const std::vector<uint16_t> batched(numbered.GetPixels(),
                                                    numbered.GetPixels() + 48 * 48);
                ASSERT_EQ(batched, expected)
                    << "numbered tile at " << tile.left << " drawn at " << x << ", " << y;
            }
        }
    }
}

TEST_P(KeyedCopyPaths, NumberedCopiesFollowTheirRectanglesAndThePixels) {
    // A batch draws in order; a number outside the table draws nothing; a number
    // whose rectangle moved, or whose pixels changed, is drawn as it is now.
    Surface sheet;
    ASSERT_TRUE(sheet.Create(72, 48));
    Paint(&sheet);
    sheet.SetColourKeyFromTopLeft();
    Rect rects[] = {{0, 0, 36, 24}, {36, 0, 72, 24}, {0, 24, 36, 48}};
    // Copies 0 and 2 overlap, so the order shows in the result. Number 7 is past the three
    // rectangles, and the last copy is wholly outside: 36 wide from x = -40, it ends at column -5.
    const NumberedCopy copies[] = {{-5, 3, 1}, {10, 12, 0}, {20, 20, 7}, {14, 16, 2}, {-40, 0, 1}};
    // Captures by reference, so every call sees the rectangles and the sheet as they are at that
    // moment. Both targets are new each time, and nothing is carried over except what the sheet
    // itself keeps.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        Surface batched;
        Surface single;
        ASSERT_TRUE(batched.Create(48, 40));
        ASSERT_TRUE(single.Create(48, 40));
        Fill(&batched, kBackdrop);
        Fill(&single, kBackdrop);
        EXPECT_TRUE(sheet.DrawKeyedNumbered(&batched, rects, 3, copies, std::size(copies)));
        for (const NumberedCopy& copy : copies) {
            // Reference has no table and cannot refuse a number, so the one outside it has to be
            // skipped here, before rects is indexed.
            if (copy.number < 3) {
                const std::vector<uint16_t> expected =
                    Reference(sheet, single, copy.x, copy.y, &rects[copy.number], true);
                // Puts the result back into the target, because the next copy must be worked out
                // on top of this one, as in the batch.
                std::copy(expected.begin(), expected.end(), single.GetPixels());
            }
        }
        const std::vector<uint16_t> got(batched.GetPixels(), batched.GetPixels() + 48 * 40);
        const std::vector<uint16_t> want(single.GetPixels(), single.GetPixels() + 48 * 40);
        EXPECT_EQ(got, want);
    };
    check("first");
    // Nothing has changed since the first call, so rows kept from it may be used again and must
    // give the same picture.
    check("again, from the kept rows");
    // Still 36 x 24, only elsewhere on the sheet. A check that compared sizes alone would go on
    // drawing the old place.
    rects[1] = Rect{30, 20, 66, 44};
    check("a rectangle moved");
    // Row 1 lies inside rects[0] alone, so the change must show in the copy placed at 10, 12:
    // target row 12 + 1 = 13, columns 10 to 45.
    for (int x = 0; x < 72; ++x) {
        sheet.PutPixel(x, 1, 0x1111);  // a key-only row turns opaque
    }
    check("pixels changed");
}

TEST_P(KeyedCopyPaths, AWrappedCopyShiftsEveryPixelRound) {
    // Pictures the aligned row blocks take (width a multiple of 32, covering the
    // target) and ones that go as four pieces (odd width, a clip, a place off 0, 0);
    // offsets at, beside and between the vector blocks, negative and past the size.
    struct Case {
        const char* name;
        int width;
        int height;
        int x;
        int y;
        Rect clip;
    };
    const Case cases[] = {
        {"covering, 96 wide", 96, 12, 0, 0, {0, 0, 96, 12}},
        {"covering, 640 wide", 640, 6, 0, 0, {0, 0, 640, 6}},
        {"odd width", 37, 9, 0, 0, {0, 0, 37, 9}},
        {"clipped", 96, 12, 0, 0, {3, 2, 90, 11}},
        {"placed off the corner", 96, 12, 5, -3, {0, 0, 96, 12}},
    };
    // Each pair is reduced by the size of each picture in turn: 221, 97 comes to 29, 1 in the 96 x
    // 12 picture and to 36, 7 in the 37 x 9 one. So one table gives short, long and whole-round
    // shifts.
    const int offsets[][2] = {{1, 0},  {7, 3},   {8, 1},   {15, 5},  {16, 0},   {31, 11},
                              {32, 2}, {33, 7},  {63, 1},  {64, 4},  {221, 97}, {-5, -2},
                              {0, 5},  {95, 11}, {639, 0}, {700, 13}};
    for (const Case& c : cases) {
        Surface picture;
        ASSERT_TRUE(picture.Create(c.width, c.height));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // No two pixels of a picture are alike, so a pixel taken from a wrong place cannot
                // pass. Since 1031 leaves 2 when divided by 7, two rows could share a value only 7
                // rows and 1031 columns apart, and no picture here is that wide.
                picture.PutPixel(x, y, static_cast<uint32_t>(y * 1031 + x * 7 + 1));
            }
        }
        for (const auto& offset : offsets) {
            SCOPED_TRACE(std::string(c.name) + " at offset " + std::to_string(offset[0]) + ", " +
                         std::to_string(offset[1]));
            Surface target;
            ASSERT_TRUE(target.Create(c.width, c.height));
            Fill(&target, kBackdrop);
            target.SetClipRect(c.clip);
            EXPECT_TRUE(picture.DrawWrapped(&target, c.x, c.y, offset[0], offset[1]));
            // The remainder takes the sign of the dividend, hence the second step: for -5 in 96 it
            // is -5, then -5 + 96 = 91, and the last remainder brings offsets that were not
            // negative back below the width.
            const int ox = ((offset[0] % c.width) + c.width) % c.width;
            const int oy = ((offset[1] % c.height) + c.height) % c.height;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    // A wrapped copy goes round within the picture's own area and does not tile
                    // the target. Placed at 5, -3 the 96 x 12 picture covers columns 5 to 95 and
                    // rows 0 to 8; the rest must keep the backdrop.
                    const bool inside = x >= c.clip.left && x < c.clip.right && y >= c.clip.top &&
                                        y < c.clip.bottom && x >= c.x && y >= c.y &&
                                        x < c.x + c.width && y < c.y + c.height;
                    // A positive offset moves the picture right and down: with an offset of 1 in a
                    // 96-wide picture, target column 0 reads source column 95.
                    const int sx = ((x - c.x - ox) % c.width + c.width) % c.width;
                    const int sy = ((y - c.y - oy) % c.height + c.height) % c.height;
                    const uint32_t expected = inside ? picture.GetPixel(sx, sy) : kBackdrop;
                    ASSERT_EQ(target.GetPixel(x, y), expected) << x << ", " << y;
                }
            }
        }
    }
}

TEST(SurfaceCopy, KeyComesFromTheTopLeftPixelAndChangesAreSeen) {
    Surface sprite;
    ASSERT_TRUE(sprite.Create(4, 1));
    // Pixel 1 repeats the key taken from pixel 0, pixel 2 is a plain colour that becomes the key
    // later, and pixel 3 differs from the first key by one bit.
    const uint16_t row[4] = {0x07E0, 0x07E0, 0x001F, 0x07E1};
    for (int x = 0; x < 4; ++x) {
        sprite.PutPixel(x, 0, row[x]);
    }
    sprite.SetColourKeyFromTopLeft();
    EXPECT_TRUE(sprite.HasColourKey());
    EXPECT_EQ(sprite.GetColourKey(), 0x07E0u);

    Surface target;
    ASSERT_TRUE(target.Create(4, 1));
    Fill(&target, kBackdrop);
    sprite.DrawKeyed(&target, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), kBackdrop);
    EXPECT_EQ(target.GetPixel(1, 0), kBackdrop);
    EXPECT_EQ(target.GetPixel(2, 0), 0x001Fu);
    EXPECT_EQ(target.GetPixel(3, 0), 0x07E1u);  // one off the key is not the key

    // A new key and new pixels must both reach the next copy.
    sprite.SetColourKey(0x001F);
    // The sprite has been drawn once by now, so anything kept from that copy is out of date in two
    // ways: pixel 0 has a new colour, and the key has moved from pixels 0 and 1 to pixel 2.
    sprite.PutPixel(0, 0, 0x4208);
    Fill(&target, kBackdrop);
    sprite.DrawKeyed(&target, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), 0x4208u);
    EXPECT_EQ(target.GetPixel(1, 0), 0x07E0u);
    EXPECT_EQ(target.GetPixel(2, 0), kBackdrop);

    // Pixels written through a lock are seen too.
    sprite.Lock();
    // Goes round PutPixel, so the surface can learn of the change only from the lock and unlock
    // around it.
    sprite.GetPixels()[2] = 0x0001;
    sprite.Unlock();
    // The target is not filled again on purpose: pixel 2 still shows the backdrop from the copy
    // before, so 0x0001 can only come from this one.
    sprite.DrawKeyed(&target, 0, 0);
    EXPECT_EQ(target.GetPixel(2, 0), 0x0001u);

    // And so are blended ones: a row of key only gets one colour.
    for (int x = 0; x < 4; ++x) {
        sprite.PutPixel(x, 0, 0x001F);
    }
    Fill(&target, kBackdrop);
    // This copy has to come before the blend. It lets the sprite meet a row of nothing but key,
    // which the blend then must make visible again.
    sprite.DrawKeyed(&target, 0, 0);
    EXPECT_EQ(target.GetPixel(1, 0), kBackdrop);
    sprite.BlendPixel(1, 0, 0x0000, 128);
    Fill(&target, kBackdrop);
    sprite.DrawKeyed(&target, 0, 0);
    // Blue 31 blended half way to black: -31 * 128 / 256 = -15.5, floored to -16, leaves 15. That
    // is no longer the key, so the pixel is drawn.
    EXPECT_EQ(target.GetPixel(1, 0), 0x000Fu);
}

TEST(SurfaceCopy, EmptySurfacesDrawNothingAndSay) {
    Surface empty;
    Surface target;
    ASSERT_TRUE(target.Create(8, 8));
    EXPECT_FALSE(empty.DrawOpaque(&target, 0, 0));
    EXPECT_FALSE(empty.DrawKeyed(&target, 0, 0));
    EXPECT_FALSE(target.DrawOpaque(&empty, 0, 0));
    EXPECT_FALSE(target.DrawOpaque(nullptr, 0, 0));
    // Clipping away everything is not a failure.
    EXPECT_TRUE(target.DrawOpaque(&target, 100, 100));
    // A failed Create does not keep the earlier picture: the 8 x 8 pixels are given up and the
    // surface is empty afterwards.
    EXPECT_FALSE(target.Create(0, 5));
    EXPECT_TRUE(target.IsEmpty());
}

TEST(SurfaceLock, LocksAreCounted) {
    Surface picture;
    ASSERT_TRUE(picture.Create(2, 2));
    picture.Lock();
    picture.Lock();
    EXPECT_EQ(picture.GetLockCount(), 2);
    picture.Unlock();
    EXPECT_EQ(picture.GetLockCount(), 1);
    picture.Unlock();
    // One unlock more than there were locks. The count must stay at 0, since at -1 the next lock
    // would bring it only to 0.
    picture.Unlock();
    EXPECT_EQ(picture.GetLockCount(), 0);
}

// old + floor((src - old) * w / 256) for one field, worked out in floating point.
uint32_t BlendField(uint32_t old, uint32_t src, int weight) {
    // Turning src into a double before subtracting keeps the difference signed; as unsigned
    // numbers it would wrap when src is the smaller. The floor matters for falling fields: -31 *
    // 100 / 256 is -12.1 and becomes -13, where integer division would give -12.
    const double step = std::floor((static_cast<double>(src) - old) * weight / 256.0);
    return static_cast<uint32_t>(static_cast<int>(old) + static_cast<int>(step));
}

// The colour and both pixels are raw values in the layout named by format, so the same red is
// 0xF800 in one case and 0x7C00 in another.
struct BlendCase {
    const char* name;
    PixelFormat format;
    uint16_t old;
    uint32_t colour;
    uint16_t weight;
    uint16_t expected;
};

// Weights are parts of 256, so 255 does not quite reach the new colour: green 63 * 255 / 256 =
// 62.75 is floored to 62.
const BlendCase kBlendCases[] = {
    // floor(31 * 100 / 256) = 12
    {"red spark over black, 5-6-5", kFormat565, 0x0000, 0xF800, 100, 12 << 11},
    {"red spark over black, 5-5-5", kFormat555, 0x0000, 0x7C00, 100, 12 << 10},
    // White under black: 31 + floor(-31 * 100 / 256) = 31 - 13 = 18; green 63 - 25 = 38.
    {"darker colour over white, 5-6-5", kFormat565, 0xFFFF, 0x0000, 100,
     (18 << 11) | (38 << 5) | 18},
    {"darker colour over white, 5-5-5 clears bit 15", kFormat555, 0xFFFF, 0x0000, 100,
     (18 << 10) | (18 << 5) | 18},
    {"weight 0 keeps the pixel", kFormat565, 0x1234, 0xFFFF, 0, 0x1234},
    {"weight 255 falls one short", kFormat565, 0x0000, 0x07E0, 255, 62 << 5},
    {"green trail over the same green", kFormat565, 0x07E0, 0x07E0, 200, 0x07E0},
};

TEST(SurfaceBlend, FieldsMoveByTheFlooredStep) {
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(c.name);
        Surface target;
        ASSERT_TRUE(target.Create(1, 1, c.format));
        target.PutPixel(0, 0, c.old);
        target.BlendPixel(0, 0, c.colour, c.weight);
        EXPECT_EQ(target.GetPixel(0, 0), c.expected);
    }
}

// Goes through 32 * 32 * 256 = 262144 blends in each layout. The other fields stay 0 in both the
// pixel and the colour, so a carry or borrow out of the tested field would show as well.
TEST(SurfaceBlend, EveryFieldValueAndWeightFollowsTheFormula) {
    // All 32 x 32 pairs of a 5-bit field and every weight of the game (0 ... 255),
    // run through the red field of 5-6-5 and the green field of 5-5-5.
    Surface wide;
    Surface narrow;
    ASSERT_TRUE(wide.Create(1, 1, kFormat565));
    ASSERT_TRUE(narrow.Create(1, 1, kFormat555));
    for (uint32_t old = 0; old < 32; ++old) {
        for (uint32_t src = 0; src < 32; ++src) {
            for (int w = 0; w < 256; ++w) {
                const uint32_t expected = BlendField(old, src, w);
                wide.PutPixel(0, 0, old << 11);
                wide.BlendPixel(0, 0, src << 11, static_cast<uint16_t>(w));
                ASSERT_EQ(wide.GetPixel(0, 0), expected << 11) << old << " " << src << " " << w;
                // Bit 15 belongs to no field of 5-5-5. It is set beforehand, and the expected
                // value lacks it, so each blend must clear it.
                narrow.PutPixel(0, 0, (old << 5) | 0x8000);
                narrow.BlendPixel(0, 0, src << 5, static_cast<uint16_t>(w));
                ASSERT_EQ(narrow.GetPixel(0, 0), expected << 5) << old << " " << src << " " << w;
            }
        }
    }
}

TEST(SurfaceBlend, OnlyInsideTheClipRectangle) {
    Surface target;
    ASSERT_TRUE(target.Create(4, 4));
    target.SetClipRect(Rect{1, 1, 3, 3});
    // Starts at -1 and ends at 4, so places beyond the 4 x 4 picture are tried too, not only those
    // between its edge and the clip.
    for (int y = -1; y <= 4; ++y) {
        for (int x = -1; x <= 4; ++x) {
            target.BlendPixel(x, y, 0xFFFF, 128);
        }
    }
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            // White over black at half weight: 31 * 128 / 256 floors to 15 and 63 * 128 / 256 to
            // 31, which packs to 0x7BEF. Outside the clip the 0 of a new surface must remain.
            EXPECT_EQ(target.GetPixel(x, y), inside ? 0x7BEFu : 0u) << x << ", " << y;
        }
    }
}

TEST(SurfaceBlend, ASquareIsFourPixelBlends) {
    for (const PixelFormat& format : {kFormat565, kFormat555}) {
        Surface squares;
        Surface pixels;
        ASSERT_TRUE(squares.Create(9, 7, format));
        ASSERT_TRUE(pixels.Create(9, 7, format));
        const Rect clip{1, 1, 8, 6};
        squares.SetClipRect(clip);
        pixels.SetClipRect(clip);
        uint32_t seed = 7;
        // A fixed seed makes each run the same. Results have 15 bits, which is why the callers
        // shift them left to reach the top bit of a pixel.
        auto next = [&seed] {
            seed = seed * 214013u + 2531011u;
            return (seed >> 16) & 0x7FFF;
        };
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 9; ++x) {
                // Worked out once and given to both pictures, which must start out equal. For
                // 5-5-5 the mask keeps bit 15 clear.
                const uint32_t value =
                    (next() << 1 | next()) & (format.greenMask == 0x07E0 ? 0xFFFF : 0x7FFF);
                squares.PutPixel(x, y, value);
                pixels.PutPixel(x, y, value);
            }
        }
        // Overlapping squares everywhere, edges and outside included, every weight.
        for (int i = 0; i < 2000; ++i) {
            // Corners run from -2 to 9 across and from -2 to 7 down. A square at -2 covers columns
            // -2 and -1 and lies wholly outside, while one at 0 has only its second column inside
            // the clip.
            const int x = static_cast<int>(next() % 12) - 2;
            const int y = static_cast<int>(next() % 10) - 2;
            const uint32_t colour = (next() << 1) & 0xFFFF;
            const uint16_t weight = static_cast<uint16_t>(next() % 257);
            squares.BlendSquare(x, y, colour, weight);
            // The order of these four does not matter, as they are different pixels. The order of
            // the squares does: they overlap, and each blend reads what the earlier ones left.
            pixels.BlendPixel(x, y, colour, weight);
            pixels.BlendPixel(x, y + 1, colour, weight);
            pixels.BlendPixel(x + 1, y, colour, weight);
            pixels.BlendPixel(x + 1, y + 1, colour, weight);
        }
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 9; ++x) {
                ASSERT_EQ(squares.GetPixel(x, y), pixels.GetPixel(x, y)) << x << ", " << y;
            }
        }
    }
}

// A run of dots handed over at once must equal its squares one after another:
// overlapping, at and beyond the clip edges, every weight, both pixel layouts.
TEST(SurfaceBlend, ARunOfDotsIsItsSquaresInOrder) {
    uint32_t seed = 3;
    auto next = [&seed] {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16) & 0x7FFF;
    };
    std::vector<BlendDot> dots;
    for (int i = 0; i < 3000; ++i) {
        // Weights go up to 257, past the full 256. The braces evaluate their parts from left to
        // right, so the numbers fall to the same fields with every compiler.
        dots.push_back(BlendDot{static_cast<int32_t>(next() % 16) - 3,
                                static_cast<int32_t>(next() % 13) - 3, (next() << 1) & 0xFFFF,
                                static_cast<uint16_t>(next() % 258)});
    }
    for (const PixelFormat& format : {kFormat565, kFormat555}) {
        Surface pictures[2];
        for (Surface& picture : pictures) {
            ASSERT_TRUE(picture.Create(12, 9, format));
            picture.SetClipRect(Rect{1, 2, 11, 8});
        }
        pictures[0].BlendSquares(dots.data(), dots.size());
        for (const BlendDot& dot : dots) {
            pictures[1].BlendSquare(dot.x, dot.y, dot.colour, dot.weight);
        }
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 12; ++x) {
                ASSERT_EQ(pictures[0].GetPixel(x, y), pictures[1].GetPixel(x, y)) << x << ", " << y;
            }
        }
    }
}

// Records made ahead must blend the very pixels the dots do, the camera taken off
// at draw time, on every vector path: in a small picture where most dots overlap
// the one before or cross an edge, and in larger ones where most pairs of dots
// lie apart and inside, so that both the one-dot and the two-dot blends are taken;
// and in one whose clip rectangle is a single column, where no square lies inside.
// A picture in another layout than the records' is left alone.
class BlendPaths : public ForcedSimdPath {};
INSTANTIATE_TEST_SUITE_P(SurfaceBlend, BlendPaths, kEverySimdPath, SimdPathTestName);

TEST_P(BlendPaths, RecordsBlendAsTheirDots) {
    struct Case {
        int width;
        int height;
        int dots;
    };
    // In the last picture the clip below is {1, 2, 2, 39}, only column 1. A square is two columns
    // wide, so each one that shows at all is cut.
    const Case cases[] = {{12, 9, 3000}, {96, 64, 4000}, {640, 480, 20000}, {3, 40, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        uint32_t seed = 7;
        auto next = [&seed] {
            seed = seed * 214013u + 2531011u;
            return (seed >> 16) & 0x7FFF;
        };
        constexpr int32_t kShiftX = 5;
        constexpr int32_t kShiftY = -2;
        std::vector<BlendDot> dots;
        std::vector<BlendRecord> records;
        for (int i = 0; i < c.dots; ++i) {
            const BlendDot dot{static_cast<int32_t>(next() % (c.width + 4)) - 3,
                               static_cast<int32_t>(next() % (c.height + 4)) - 3,
                               (next() << 1) & 0xFFFF, static_cast<uint16_t>(next() % 300)};
            dots.push_back(dot);
            // The shift is added here and taken off by BlendRecords, so record and dot meet at the
            // same pixel: x = -3 is stored as 2 and drawn at 2 - 5 = -3.
            records.push_back(
                MakeBlendRecord(dot.x + kShiftX, dot.y + kShiftY, dot.colour, dot.weight));
        }
        Surface pictures[2];
        for (Surface& picture : pictures) {
            ASSERT_TRUE(picture.Create(c.width, c.height));
            picture.SetClipRect(Rect{1, 2, c.width - 1, c.height - 1});
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    picture.PutPixel(x, y, static_cast<uint32_t>(x * 5171 + y * 2377));
                }
            }
        }
        pictures[0].BlendSquares(dots.data(), dots.size());
        ASSERT_TRUE(pictures[1].BlendRecords(records.data(), records.size(), kShiftX, kShiftY));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(pictures[1].GetPixel(x, y), pictures[0].GetPixel(x, y)) << x << ", " << y;
            }
        }
        // The records were made for the default layout. In a 5-5-5 picture the call must return
        // false and leave the pixels at 0.
        Surface other;
        ASSERT_TRUE(other.Create(12, 9, kFormat555));
        EXPECT_FALSE(other.BlendRecords(records.data(), records.size(), kShiftX, kShiftY));
        EXPECT_EQ(other.GetPixel(4, 4), 0u);
    }
}

// Four dots in a row are blended at once only where all six pairs of their squares
// lie apart: each group below has one pair on top of each other (or none), a
// neighbouring pair or a farther one, and each starts at every place in the run's
// groups of four, so a missed overlap would leave a blend that read a pixel before
// the dot ahead of it wrote it.
TEST_P(BlendPaths, FourDotsAtOnceOnlyWhereAllLieApart) {
    struct Group {
        const char* name;
        int at[4][2];  // the four top-left corners, from the group's place
    };
    // Squares are 2 x 2, so two of them share a pixel only when their corners differ by less than
    // 2 both across and down. Corners 0, 0 and 1, -1 share just pixel 1, 0; corners 0, 0 and 2, 2
    // share none.
    const Group groups[] = {
        {"all apart", {{0, 0}, {4, 0}, {8, 0}, {12, 0}}},
        {"apart by two, corners touching", {{0, 0}, {2, 2}, {4, 4}, {6, 6}}},
        {"third on the first", {{0, 0}, {4, 0}, {1, 1}, {12, 0}}},
        {"third on the first, one pixel", {{0, 0}, {4, 0}, {1, -1}, {12, 0}}},
        {"third where the first is", {{0, 0}, {4, 0}, {0, 0}, {8, 0}}},
        {"fourth on the first", {{0, 0}, {4, 0}, {8, 0}, {-1, 1}}},
        {"fourth on the second", {{0, 0}, {4, 0}, {8, 0}, {5, 1}}},
        {"second on the first", {{0, 0}, {1, 1}, {8, 0}, {12, 0}}},
        {"third on the second", {{0, 0}, {4, 0}, {5, -1}, {12, 0}}},
        {"fourth on the third", {{0, 0}, {4, 0}, {8, 0}, {9, 0}}},
    };
    constexpr int kWidth = 96;
    constexpr int kHeight = 64;
    for (const Group& group : groups) {
        SCOPED_TRACE(group.name);
        uint32_t seed = 11;
        auto next = [&seed] {
            seed = seed * 214013u + 2531011u;
            return (seed >> 16) & 0x7FFF;
        };
        std::vector<BlendDot> dots;
        // The lone dots add up over the rounds. Each round's 160 group dots leave the place in a
        // four unchanged, so the groups start at 0, then 1, then 1 + 2 = 3, then 3 + 3 = 6, which
        // is place 2: all four are met.
        for (int lead = 0; lead < 4; ++lead) {
            // lead lone dots first, so the group falls at each place of a four.
            for (int k = 0; k < lead; ++k) {
                dots.push_back(BlendDot{static_cast<int32_t>(40 + 3 * k), 60, 0xFFFF, 100});
            }
            for (int copy = 0; copy < 40; ++copy) {
                // Leaves room for the group's offsets: x is 2 to 77, so a corner 12 further on
                // still ends at column 90 of 96, and one at -1 starts at column 1 or later.
                const int x = 2 + static_cast<int>(next() % (kWidth - 20));
                const int y = 2 + static_cast<int>(next() % (kHeight - 8));
                for (const auto& corner : group.at) {
                    // The weight is 1 to 255 and never 0. A dot of weight 0 would change nothing,
                    // and a missed overlap with it could go unseen.
                    dots.push_back(BlendDot{x + corner[0], y + corner[1], (next() << 1) & 0xFFFF,
                                            static_cast<uint16_t>(1 + next() % 255)});
                }
            }
        }
        std::vector<BlendRecord> records;
        for (const BlendDot& dot : dots) {
            records.push_back(MakeBlendRecord(dot.x, dot.y, dot.colour, dot.weight));
        }
        Surface pictures[2];
        for (Surface& picture : pictures) {
            ASSERT_TRUE(picture.Create(kWidth, kHeight));
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    picture.PutPixel(x, y, static_cast<uint32_t>(x * 4099 + y * 1237));
                }
            }
        }
        pictures[0].BlendSquares(dots.data(), dots.size());
        ASSERT_TRUE(pictures[1].BlendRecords(records.data(), records.size()));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(pictures[1].GetPixel(x, y), pictures[0].GetPixel(x, y)) << x << ", " << y;
            }
        }
    }
}

// A BMP header of 54 bytes followed by extra bytes.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                               size_t extra) {
    std::vector<uint8_t> bytes(54 + extra, 0);
    // Writes byte by byte, lowest first, as BMP files store their numbers, whatever the byte order
    // of the machine.
    auto put16 = [&](size_t at, uint32_t v) {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    // The pixels start right after the 14-byte file header and the 40-byte info header; the 40
    // written next is the size of the latter.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    // A negative height keeps its two's complement bits, so -2 is stored as 0xFFFFFFFE. In a BMP
    // that means the rows run from the top down.
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, bits);
    put32(30, compression);
    return bytes;
}

struct HeaderCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool fits;
};

TEST(BmpCheck, HeadersAreWeighedAgainstTheFileSize) {
    // Two limits are tried apart from each other. The one-bit picture brings all its 2048 * 16384
    // bytes and is refused only for its decoded size. At the four bytes a pixel that make 16384 x
    // 16384 a gigabyte, 4096 x 4096 comes to 64 MiB, and one row more is 16 KiB too many.
    const HeaderCase cases[] = {
        {"4 x 2 at 24 bits, rows padded to 12 bytes", BmpHeader(4, 2, 24, 0, 24), true},
        {"one byte short", BmpHeader(4, 2, 24, 0, 23), false},
        {"top-down picture", BmpHeader(4, -2, 24, 0, 24), true},
        {"huge claim in a tiny file", BmpHeader(60000, 60000, 32, 0, 28), false},
        {"side over 16384", BmpHeader(16385, 1, 8, 0, 16388 + 1024), false},
        {"zero width", BmpHeader(0, 4, 24, 0, 64), false},
        {"unknown depth", BmpHeader(2, 2, 7, 0, 64), false},
        {"run-length picture that no file this small can hold",
         BmpHeader(16384, 16384, 8, 1, 1024 + 16), false},
        {"small run-length picture", BmpHeader(64, 64, 8, 1, 1024 + 16), true},
        {"run-length 16384 x 16384 in a megabyte: a gigabyte decoded",
         BmpHeader(16384, 16384, 8, 1, 1 << 20), false},
        {"16384 x 16384 at one bit: 32 MiB of data, a gigabyte decoded",
         BmpHeader(16384, 16384, 1, 0, (16384 / 8) * 16384), false},
        {"4096 x 4096 decodes to exactly the limit", BmpHeader(4096, 4096, 8, 0, 4096 * 4096),
         true},
        {"one row more decodes past it", BmpHeader(4096, 4097, 8, 0, 4096 * 4097), false},
        {"not a BMP", std::vector<uint8_t>(64, 'x'), false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BmpHeaderFits(c.bytes.data(), c.bytes.size(), c.bytes.size()), c.fits);
    }
}

std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    // Builds the string from a range, not from a C string, because the header is full of zero
    // bytes that would end it early.
    return WriteScratchFile(name, std::string(bytes.begin(), bytes.end()));
}

TEST(BmpCheck, ATinyFileClaimingAHugePictureIsRefusedBeforeAllocating) {
    // 82 bytes that claim 16384 x 16384 at 32 bits: a gigabyte if believed.
    const std::string path = WriteFile("huge.bmp", BmpHeader(16384, 16384, 32, 0, 28));
    WatchSdlAllocations();
    // Reset after the watch is set up and just before the load, so that the figure read below
    // comes from this load and not from an earlier test.
    ResetLargestSdlAllocation();
    Surface picture;
    EXPECT_FALSE(picture.LoadBmp(path.c_str()));
    EXPECT_TRUE(picture.IsEmpty());
    // One MiB leaves room for small buffers, yet lies far below the gigabyte the header claims.
    // Checking only that the load failed would not show whether the memory had been asked for
    // first.
    EXPECT_LT(GetLargestSdlAllocation(), 1u << 20);
    std::remove(path.c_str());
}

TEST(BmpCheck, SavedPicturesLoadBackUnchanged) {
    // The pattern brings the key and the value next to it, so a loss of even the lowest bit on the
    // way to the file and back is noticed. The odd width matters too: 13 pixels at 24 bits are 39
    // bytes, which a BMP row pads to 40.
    Surface picture;
    ASSERT_TRUE(picture.Create(13, 7));
    Paint(&picture);
    const std::string path = ScratchFile("round.bmp");
    ASSERT_TRUE(picture.Save(path.c_str()));
    Surface loaded;
    ASSERT_TRUE(loaded.LoadBmp(path.c_str()));
    ASSERT_EQ(loaded.GetWidth(), 13);
    ASSERT_EQ(loaded.GetHeight(), 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            ASSERT_EQ(loaded.GetPixel(x, y), picture.GetPixel(x, y)) << x << ", " << y;
        }
    }
    // The surface still holds the picture from the load above, so this shows that a failed load
    // empties it and does not leave the old pixels behind.
    EXPECT_FALSE(loaded.LoadBmp(ScratchFile("missing.bmp").c_str()));
    EXPECT_TRUE(loaded.IsEmpty());
    std::remove(path.c_str());
}

}  // namespace
