// The upload into a renderer's texture: the arithmetic widening against SDL's own
// conversion of every 5-6-5 value, on every vector path, and the choice of format.
#include "platform/display/texture_upload.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/widen_565.h"
#include "tests/support/simd_paths.h"

namespace {

// Checks pixel widening and texture upload against reference tables that hold one 32-bit result
// for each 16-bit pixel value, indexed by the value itself. SDL's converter fills the tables for
// the four wide formats, and a hand-built one brings in a different widening. The widening test
// turns a table into a rule with FindWidening, runs WidenPixels by that rule and compares the
// output with the table. The upload tests call Choose first, since it settles the format and the
// way of widening that Upload then uses. Tests on the WidenPaths fixture run once for each SIMD
// path it is instantiated with.
const uint32_t kWideFormats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888,
                                 SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888};

std::vector<uint16_t> EveryValue() {
    std::vector<uint16_t> values(k565Values);
    for (size_t v = 0; v < k565Values; ++v) {
        values[v] = static_cast<uint16_t>(v);
    }
    return values;
}

std::vector<uint32_t> SdlTable(uint32_t format) {
    const std::vector<uint16_t> values = EveryValue();
    std::vector<uint32_t> table(k565Values);
    // The values go through as a single row, so the pitches are the whole row in bytes: 2 per
    // source pixel, 4 per result. EXPECT is used because gtest's ASSERT macros cannot return from
    // a function that yields a value.
    EXPECT_EQ(SDL_ConvertPixels(static_cast<int>(k565Values), 1, SDL_PIXELFORMAT_RGB565,
                                values.data(), static_cast<int>(k565Values * 2), format,
                                table.data(), static_cast<int>(k565Values * 4)),
              0);
    return table;
}

// A table of another widening, the fields' bits repeated into the low ones, with
// red in byte redByte and byte 3 fill.
std::vector<uint32_t> RepeatedBitsTable(int redByte, uint32_t fill) {
    std::vector<uint32_t> table(k565Values);
    for (uint32_t v = 0; v < k565Values; ++v) {
        const uint32_t r = v >> 11;
        const uint32_t g = (v >> 5) & 63;
        const uint32_t b = v & 31;
        const uint32_t red = (r << 3) | (r >> 2);
        const uint32_t green = (g << 2) | (g >> 4);
        const uint32_t blue = (b << 3) | (b >> 2);
        // redByte must be 0 or 2, as blue takes the opposite end: shift 0 when red is at 16, and
        // 16 when red is at 0. With v = 0xF800, redByte 2 and fill 0xFF the entry is 0xFFFF0000;
        // with redByte 0 and fill 0 it is 0x000000FF.
        table[v] = fill << 24 | red << (8 * redByte) | green << 8 | blue << (16 - 8 * redByte);
    }
    return table;
}

class WidenPaths : public ForcedSimdPath {};
INSTANTIATE_TEST_SUITE_P(Widening, WidenPaths, kEverySimdPath, SimdPathTestName);

TEST_P(WidenPaths, EveryValueWidensAsTheTableSays) {
    struct Case {
        const char* name;
        std::vector<uint32_t> table;
    };
    std::vector<Case> cases;
    for (uint32_t format : kWideFormats) {
        cases.push_back({SDL_GetPixelFormatName(format), SdlTable(format)});
    }
    cases.push_back({"repeated bits, red in byte 2", RepeatedBitsTable(2, 0xFF)});
    cases.push_back({"repeated bits, red in byte 0, fill 0", RepeatedBitsTable(0, 0)});
    const std::vector<uint16_t> values = EveryValue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widening widening;
        ASSERT_TRUE(FindWidening(c.table.data(), &widening));
        // Every value, and runs that start and end off the vector widths, so that
        // the loops' last pixels are checked too.
        const size_t starts[] = {0, 1, 7, 31};
        for (size_t start : starts) {
            // The counts come to 65523, 65522, 65516 and 65492, none a multiple of 8, so loops
            // taking 8 or more pixels at a time are left with a remainder.
            const size_t n = k565Values - start - 13;
            // The extra element past n is a guard: it must still hold its marker after the call.
            std::vector<uint32_t> widened(n + 1, 0xDEADBEEF);
            WidenPixels(values.data() + start, widened.data(), n, widening);
            for (size_t i = 0; i < n; ++i) {
                ASSERT_EQ(widened[i], c.table[start + i]) << "value " << start + i;
            }
            EXPECT_EQ(widened[n], 0xDEADBEEFu) << "written past the end";
        }
    }
}

TEST(Widening, ATableOfAnotherFormHasNoRule) {
    std::vector<uint32_t> table = RepeatedBitsTable(2, 0xFF);
    // Entry 12345 has a blue field of 25, which widens to 206 and now reads 207, while other
    // entries with the same blue keep 206. No per-field rule can give both.
    table[12345] ^= 1;  // one value off
    Widening widening;
    EXPECT_FALSE(FindWidening(table.data(), &widening));
    std::vector<uint32_t> noisy(k565Values);
    for (uint32_t v = 0; v < k565Values; ++v) {
        noisy[v] = v * 2654435761u;
    }
    EXPECT_FALSE(FindWidening(noisy.data(), &widening));
}

TEST(TextureUpload, FiveSixFiveWhereOfferedElseWidened) {
    const uint32_t soft[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565};
    TextureUpload upload;
    // The 5-6-5 format wins although it is listed second, and needs no widening of either kind.
    upload.Choose(soft, 2);
    EXPECT_EQ(upload.Format(), static_cast<uint32_t>(SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(upload.WidensByRule());
    EXPECT_FALSE(upload.WidensByTable());
    upload.Choose(kWideFormats, 4);
    EXPECT_EQ(upload.Format(), static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888));
    EXPECT_TRUE(upload.WidensByRule());
    // An empty offer falls back to 5-6-5, replacing the earlier choice in the same object.
    upload.Choose(nullptr, 0);
    EXPECT_EQ(upload.Format(), static_cast<uint32_t>(SDL_PIXELFORMAT_RGB565));
}

TEST_P(WidenPaths, TheUploadGivesSdlsPixelsInEveryTextureLayout) {
    // A picture of every value and a texture with padded rows (pitch past the row),
    // through the rule and through the table alike.
    Surface back;
    ASSERT_TRUE(back.Create(256, 256));
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Each pixel's value is also its table index: (3, 2) holds 515.
            back.PutPixel(x, y, static_cast<uint32_t>(y * 256 + x));
        }
    }
    for (uint32_t format : kWideFormats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const std::vector<uint32_t> table = SdlTable(format);
        for (bool tableOnly : {false, true}) {
            for (int pitch : {256 * 4, 256 * 4 + 64}) {
                // A fresh object each round keeps UseTableOnly from carrying over into the rule's
                // rounds.
                TextureUpload upload;
                upload.Choose(&format, 1);
                if (tableOnly) {
                    upload.UseTableOnly();
                }
                std::vector<uint8_t> texels(static_cast<size_t>(pitch) * 256, 0);
                upload.Upload(back, texels.data(), pitch);
                for (int y = 0; y < 256; ++y) {
                    // Rows are found by pitch in bytes, so with 64 bytes of padding row 1 starts
                    // at byte 1088, not 1024.
                    const auto* row = reinterpret_cast<const uint32_t*>(texels.data() + y * pitch);
                    for (int x = 0; x < 256; ++x) {
                        ASSERT_EQ(row[x], table[static_cast<size_t>(y * 256 + x)])
                            << x << ", " << y << (tableOnly ? " by table" : " by rule");
                    }
                }
            }
        }
    }
}

}  // namespace
