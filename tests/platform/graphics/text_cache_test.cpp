// Rendered strings kept as runs: drawn exactly where the glyph pixels are, cut at the
// clip rectangle's edges, and held in a cache of bounded size.
#include "platform/graphics/text_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/surface.h"

namespace {

// Checks text drawing from the bottom up: a hand-made glyph bitmap is turned into runs and drawn
// at positions across a clip rectangle, the cache is filled until it has to drop a string, and a
// real font is drawn before and after that happens. The drawing tests start from a paper colour,
// so an untouched pixel can be told from ink.
constexpr uint16_t kPaper = 0x1234;
constexpr uint16_t kInk = 0xBEEF;

// A 4 x 3 rendering in rows of 6 bytes; the padding past the width is not glyph.
constexpr int kGlyphWidth = 4;
constexpr int kGlyphHeight = 3;
constexpr int kGlyphPitch = 6;
// Any non-zero byte is ink, whatever its value. The runs are columns 0 and 2 to 3 in the first
// row, none in the second, and 0 to 3 in the third; the 9s would show up as ink if the width were
// ignored.
constexpr uint8_t kGlyphs[kGlyphHeight * kGlyphPitch] = {
    7, 0, 1, 1, 9, 9, 0, 0, 0, 0, 9, 9, 2, 2, 2, 2, 9, 9,
};

void Fill(Surface* target, uint16_t value) {
    for (int y = 0; y < target->GetHeight(); ++y) {
        for (int x = 0; x < target->GetWidth(); ++x) {
            target->PutPixel(x, y, value);
        }
    }
}

TEST(TextMask, DrawsTheGlyphPixelsOnlyAndCutsThemAtTheClipEdges) {
    const TextMask mask = MakeTextMask(kGlyphs, kGlyphWidth, kGlyphHeight, kGlyphPitch);
    const Rect clip{1, 1, 5, 4};
    // The first four positions are cut by the clip: at (-2, -1) only the last pixel of the bottom
    // row survives, at (1, 1). The last three lie wholly outside and must draw nothing.
    const int positions[][2] = {{0, 0}, {-2, -1}, {3, 2}, {2, 3}, {-4, 1}, {5, 0}, {1, -3}};
    for (const auto& position : positions) {
        const int x = position[0];
        const int y = position[1];
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        Surface target;
        ASSERT_TRUE(target.Create(6, 5));
        Fill(&target, kPaper);
        target.SetClipRect(clip);
        DrawTextMask(target.GetView(), x, y, mask, kInk);
        for (int ty = 0; ty < 5; ++ty) {
            for (int tx = 0; tx < 6; ++tx) {
                const int gx = tx - x;
                const int gy = ty - y;
                const bool glyph = gx >= 0 && gx < kGlyphWidth && gy >= 0 && gy < kGlyphHeight &&
                                   kGlyphs[gy * kGlyphPitch + gx] != 0;
                const bool inside =
                    tx >= clip.left && tx < clip.right && ty >= clip.top && ty < clip.bottom;
                EXPECT_EQ(target.GetPixel(tx, ty), glyph && inside ? kInk : kPaper)
                    << tx << ", " << ty;
            }
        }
    }
}

TEST(TextCache, KeepsTheStringsUsedMostRecently) {
    TextCache cache;
    for (size_t n = 0; n < kTextCacheSize; ++n) {
        TextMask mask;
        // The number is stored as the run's left, so a later lookup can tell whose mask it got.
        mask.runs.push_back(TextRun{0, static_cast<int>(n), 1});
        cache.Insert(("text " + std::to_string(n)).c_str(), mask);
    }
    ASSERT_NE(cache.Find("text 0"), nullptr);  // now the most recent
    // A mere prefix of stored strings must not match.
    EXPECT_EQ(cache.Find("text"), nullptr);
    // The cache is full, so this pushes out the string unused for longest: "text 1", because the
    // lookup above renewed "text 0".
    cache.Insert("one more", TextMask{});
    EXPECT_EQ(cache.Size(), kTextCacheSize);
    EXPECT_EQ(cache.Find("text 1"), nullptr);
    const TextMask* kept = cache.Find("text 0");
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->runs.size(), 1u);
    EXPECT_EQ(kept->runs[0].left, 0);
    ASSERT_NE(cache.Find("text 2"), nullptr);
    EXPECT_EQ(cache.Find("text 2")->runs[0].left, 2);
}

// The pixels in colour after drawing text on paper.
std::vector<bool> InkOf(Font& font, const char* text, uint32_t colorref, uint16_t colour) {
    Surface target;
    target.Create(160, 24);
    Fill(&target, kPaper);
    font.Draw(target.GetView(), 3, 2, text, colorref);
    std::vector<bool> ink;
    for (int y = 0; y < target.GetHeight(); ++y) {
        for (int x = 0; x < target.GetWidth(); ++x) {
            const uint32_t value = target.GetPixel(x, y);
            // A third colour would mean smoothed edges, or a colour converted wrongly; colorref
            // has red in its lowest byte, so 0x0000FF must come out as 0xF800.
            EXPECT_TRUE(value == kPaper || value == colour);
            ink.push_back(value == colour);
        }
    }
    return ink;
}

TEST(TextCache, AFontDrawsTheSameGlyphsInEveryColourAndAfterTheStringWasDropped) {
    Font font;
    ASSERT_TRUE(font.Create("DejaVu Sans", 0, 16, 700));
    const std::vector<bool> red = InkOf(font, "Level 07", 0x0000FF, 0xF800);
    // Guards the comparisons below: two blank pictures would be equal too.
    EXPECT_GT(std::count(red.begin(), red.end(), true), 40);
    EXPECT_EQ(InkOf(font, "Level 07", 0x00FF00, 0x07E0), red);
    // The upper bound is inclusive, giving one string more than the cache holds, so "Level 07" is
    // dropped and the next draw has to render it again.
    for (size_t n = 0; n <= kTextCacheSize; ++n) {
        InkOf(font, std::to_string(n).c_str(), 0xFF0000, 0x001F);
    }
    EXPECT_EQ(InkOf(font, "Level 07", 0xFF0000, 0x001F), red);
    EXPECT_NE(InkOf(font, "Level 08", 0x0000FF, 0xF800), red);
}

}  // namespace
