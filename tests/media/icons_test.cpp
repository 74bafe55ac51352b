// The application icons mkmedia draws: one PNG per size, the same bytes on every run,
// the hero whole and centred on a transparent square; and the Windows icon file of them.
#include "tools/mkmedia/icons.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "tests/media/media_test_util.h"

namespace fs = std::filesystem;

namespace {

fs::path DrawIcons(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() /
                         ("brumbix-icons-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    const std::string command =
        std::string(MKMEDIA_PATH) + " --icons '" + MEDIA_SRC_DIR + "' '" + dir.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return dir;
}

int Opaque(const Image& image) {
    return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(),
                                          [](Rgb c) { return c != kKeyColour; }));
}

// The opaque pixels' bounding box: left, top, right, bottom (one past).
std::array<int, 4> OpaqueBox(const Image& image) {
    std::array<int, 4> box = {image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.Get(x, y) != kKeyColour) {
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                       std::max(box[3], y + 1)};
            }
        }
    }
    return box;
}

TEST(Icons, EachSizeIsAPngOfTheDrawnIconWithTransparentKeyPixels) {
    const fs::path a = DrawIcons("a"), b = DrawIcons("b");
    const Image sheet = ReadXpm(std::string(MEDIA_SRC_DIR) + "/art/player.xpm");
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const fs::path file = a / (std::to_string(size) + ".png");
        EXPECT_EQ(ReadFile(file), ReadFile(b / file.filename()));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(rgba->w, size);
        ASSERT_EQ(rgba->h, size);
        const Image drawn = DrawIcon(sheet, size);
        int wrong = 0;
        for (int y = 0; y < size; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < size; ++x) {
                const uint8_t* p = row + 4 * x;
                const Rgb want = drawn.Get(x, y);
                const bool ok =
                    want == kKeyColour ? p[3] == 0 : p[3] == 255 && Rgb{p[0], p[1], p[2]} == want;
                wrong += ok ? 0 : 1;
            }
        }
        SDL_FreeSurface(rgba);
        EXPECT_EQ(wrong, 0);
    }
    fs::remove_all(a);
    fs::remove_all(b);
}

// The Windows icon file: one entry per size, each holding that size's PNG as it is.
TEST(Icons, TheIconFileHoldsEveryPng) {
    const fs::path dir = DrawIcons("ico");
    const std::string ico = ReadFile(dir / kIconFileName);
    const auto byte = [&ico](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(ico[at]));
    };
    const auto read16 = [&byte](size_t at) { return byte(at) | byte(at + 1) << 8; };
    const auto read32 = [&read16](size_t at) { return read16(at) | read16(at + 2) << 16; };
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(read16(0), 0u);
    EXPECT_EQ(read16(2), 1u);  // an icon
    ASSERT_EQ(read16(4), std::size(kIconSizes));
    for (size_t i = 0; i < std::size(kIconSizes); ++i) {
        const int size = kIconSizes[i];
        SCOPED_TRACE(size);
        const size_t entry = 6 + 16 * i;
        ASSERT_LE(entry + 16, ico.size());
        EXPECT_EQ(byte(entry), static_cast<uint32_t>(size % 256));  // 0 stands for 256
        EXPECT_EQ(byte(entry + 1), static_cast<uint32_t>(size % 256));
        EXPECT_EQ(read16(entry + 6), 32u);
        const std::string png = ReadFile(dir / (std::to_string(size) + ".png"));
        const uint32_t length = read32(entry + 8);
        const uint32_t offset = read32(entry + 12);
        ASSERT_LE(static_cast<size_t>(offset) + length, ico.size());
        EXPECT_EQ(ico.substr(offset, length), png);
    }
    fs::remove_all(dir);
}

TEST(Icons, TheHeroIsWholeAndCentred) {
    const Image sheet = ReadXpm(std::string(MEDIA_SRC_DIR) + "/art/player.xpm");
    Image frame(32, 48);
    frame.Blit(sheet, 0, 0, 32, 48, 0, 0, 1, false);
    const int figure = Opaque(frame);
    const std::array<int, 4> figureBox = OpaqueBox(frame);
    const int side = std::max(figureBox[2] - figureBox[0], figureBox[3] - figureBox[1]);
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const Image icon = DrawIcon(sheet, size);
        const std::array<int, 4> box = OpaqueBox(icon);
        // Centred: the margins on either side differ by at most a pixel.
        EXPECT_LE(std::abs(box[0] - (size - box[2])), 1);
        EXPECT_LE(std::abs(box[1] - (size - box[3])), 1);
        if (size >= side) {
            // A whole multiple: every figure pixel became a square of scale x scale.
            const int scale = size / side;
            EXPECT_EQ(Opaque(icon), figure * scale * scale);
            EXPECT_EQ(box[3] - box[1], (figureBox[3] - figureBox[1]) * scale);
        } else {
            // Scaled down: the figure's longer side still spans the icon (nearest
            // neighbour may drop a lone pixel at its edge).
            EXPECT_GE(std::max(box[2] - box[0], box[3] - box[1]), size - 1);
        }
    }
}

}  // namespace
