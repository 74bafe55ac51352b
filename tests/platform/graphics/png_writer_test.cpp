// Our PNG writer read back by libpng (through SDL2_image): every picture comes back
// pixel for pixel, and a saved screen holds the very pixels the BMP writer saves.
#include "platform/graphics/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/surface.h"
#include "tests/support/temp_folder.h"

namespace {

// The decoded picture as rows of R, G, B bytes; empty when it cannot be read.
std::vector<uint8_t> DecodeRgb(SDL_Surface* decoded, int* width, int* height) {
    std::vector<uint8_t> rgb;
    if (decoded == nullptr) {
        return rgb;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(decoded);
    if (converted == nullptr) {
        return rgb;
    }
    *width = converted->w;
    *height = converted->h;
    const uint8_t* pixels = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y) {
        rgb.insert(rgb.end(), pixels + y * converted->pitch,
                   pixels + y * converted->pitch + converted->w * 3);
    }
    SDL_FreeSurface(converted);
    return rgb;
}

std::vector<uint8_t> DecodePng(const std::vector<uint8_t>& file, int* width, int* height) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    return DecodeRgb(IMG_LoadTyped_RW(stream, 1, "PNG"), width, height);
}

TEST(PngWriter, LibpngReadsBackEveryPixel) {
    const struct {
        int width;
        int height;
        int padding;  // bytes after each row that the picture does not hold
        uint32_t seed;
    } cases[] = {
        {1, 1, 0, 1},
        {7, 3, 5, 2},  // rows padded: the padding must not show
        {640, 480, 0, 3},
        {300, 2, 1, 4},
    };
    for (const auto& c : cases) {
        const int pitch = c.width * 3 + c.padding;
        std::vector<uint8_t> picture(static_cast<size_t>(pitch) * c.height);
        std::vector<uint8_t> expected;
        uint32_t noise = c.seed;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < pitch; ++x) {
                noise = noise * 1664525u + 1013904223u;
                // Runs of one colour beside noise, as in the game's pictures.
                const uint8_t value = (x / 24) % 2 == 0 ? static_cast<uint8_t>(noise >> 24)
                                                        : static_cast<uint8_t>(x + y);
                picture[static_cast<size_t>(y) * pitch + x] = value;
                if (x < c.width * 3) {
                    expected.push_back(value);
                }
            }
        }
        const std::vector<uint8_t> file = EncodePng(picture.data(), c.width, c.height, pitch);
        int width = 0;
        int height = 0;
        EXPECT_EQ(DecodePng(file, &width, &height), expected) << c.width << "x" << c.height;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(PngWriter, RefusesWhatIsNoPicture) {
    const uint8_t pixel[3] = {1, 2, 3};
    EXPECT_TRUE(EncodePng(nullptr, 1, 1, 3).empty());
    EXPECT_TRUE(EncodePng(pixel, 0, 1, 3).empty());
    EXPECT_TRUE(EncodePng(pixel, 1, -1, 3).empty());
    EXPECT_TRUE(EncodePng(pixel, 1, 1, 2).empty());  // a pitch shorter than a row
}

// Every 16-bit colour, saved as PNG and as BMP: both files hold the same 24-bit pixels,
// so the PNG shots equal those of every earlier build.
TEST(PngWriter, AScreenSavedAsPngHoldsThePixelsOfItsBmp) {
    TempFolder folder("png-writer");
    Surface picture;
    ASSERT_TRUE(picture.Create(256, 256, kFormat565));
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            picture.PutPixel(x, y, static_cast<uint16_t>(y * 256 + x));
        }
    }
    const std::string png = folder.Path() + "/all.png";
    const std::string bmp = folder.Path() + "/all.bmp";
    ASSERT_TRUE(picture.Save(png.c_str()));
    ASSERT_TRUE(picture.Save(bmp.c_str()));
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> fromPng = DecodeRgb(IMG_Load(png.c_str()), &width, &height);
    const std::vector<uint8_t> fromBmp = DecodeRgb(SDL_LoadBMP(bmp.c_str()), &width, &height);
    ASSERT_EQ(fromPng.size(), 256u * 256u * 3u);
    EXPECT_TRUE(fromPng == fromBmp);
}

}  // namespace
