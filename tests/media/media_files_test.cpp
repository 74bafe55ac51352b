// The pictures and text tables of media/ have the sizes, frame grids and
// contents the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

#include "tests/media/media_test_util.h"

namespace {

const Pixel kKey{255, 0, 255};

uint16_t Pack555(Pixel p) {
    return static_cast<uint16_t>(((p.r >> 3) << 10) | ((p.g >> 3) << 5) | (p.b >> 3));
}

struct SheetCase {
    const char* file;
    int width, height, frameWidth, frameHeight;
    int firstFrame;  // frames before it may be empty (tile 0 is never drawn)
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.file;
}

class SheetTest : public ::testing::TestWithParam<SheetCase> {};

// Every frame starts with the key colour in its top-left pixel (the game takes
// each frame's key from there) and shows something; no drawn pixel turns into
// the key when the display packs it to 16 bits, or it would become a hole.
TEST_P(SheetTest, FramesAreKeyedAndNotEmpty) {
    const SheetCase& c = GetParam();
    SurfacePtr s = LoadRgb(BuiltMediaFile(c.file));
    ASSERT_TRUE(s) << c.file << ": " << SDL_GetError();
    ASSERT_EQ(s->w, c.width) << c.file;
    ASSERT_EQ(s->h, c.height) << c.file;
    const int columns = c.width / c.frameWidth, rows = c.height / c.frameHeight;
    for (int f = 0; f < columns * rows; ++f) {
        const int x0 = (f % columns) * c.frameWidth, y0 = (f / columns) * c.frameHeight;
        EXPECT_EQ(At(s.get(), x0, y0), kKey) << c.file << " frame " << f;
        int drawn = 0;
        for (int y = y0; y < y0 + c.frameHeight; ++y) {
            for (int x = x0; x < x0 + c.frameWidth; ++x) {
                Pixel p = At(s.get(), x, y);
                if (p == kKey) {
                    continue;
                }
                ++drawn;
                ASSERT_NE(Pack565(p), Pack565(kKey)) << c.file << " pixel " << x << "," << y;
                ASSERT_NE(Pack555(p), Pack555(kKey)) << c.file << " pixel " << x << "," << y;
            }
        }
        if (f >= c.firstFrame) {
            EXPECT_GT(drawn, c.frameWidth * c.frameHeight / 20)
                << c.file << " frame " << f << " is (nearly) empty";
        } else {
            EXPECT_EQ(drawn, 0) << c.file << " frame " << f << " should be all key colour";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Media, SheetTest,
                         ::testing::Values(SheetCase{"gfx0.bmp", 192, 96, 32, 48, 0},   // player
                                           SheetCase{"gfx1.bmp", 96, 64, 32, 32, 0},    // Flyer
                                           SheetCase{"gfx2.bmp", 96, 128, 32, 64, 0},   // Wanderer
                                           SheetCase{"gfx3.bmp", 64, 64, 16, 16, 0},    // debris
                                           SheetCase{"gfx4.bmp", 256, 192, 32, 32, 1},  // tiles
                                           SheetCase{"gfx5.bmp", 256, 64, 64, 32, 0},   // Crawler
                                           SheetCase{"spawns.bmp", 160, 32, 32, 32, 0}),
                         [](const ::testing::TestParamInfo<SheetCase>& info) {
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

// Solid tiles are opaque blocks: apart from the keyed top-left pixel the
// player sees a filled cell, so nothing solid looks passable.
TEST(MediaTiles, SolidTilesFillTheirCell) {
    SurfacePtr s = LoadRgb(BuiltMediaFile("gfx4.bmp"));
    ASSERT_TRUE(s);
    for (int tile : {7, 8, 9, 13, 14, 15, 19, 20, 21, 33, 34}) {
        int holes = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                holes += At(s.get(), (tile % 8) * 32 + x, (tile / 8) * 32 + y) == kKey;
            }
        }
        EXPECT_LE(holes, 1) << "tile " << tile;
    }
}

struct Luma {
    double mean = 0, max = 0;
};

Luma Brightness(const SDL_Surface* s, int y0, int y1) {
    Luma l;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < s->w; ++x) {
            Pixel p = At(s, x, y);
            double v = 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
            l.mean += v;
            l.max = std::max(l.max, v);
        }
    }
    l.mean /= static_cast<double>(s->w) * (y1 - y0);
    return l;
}

TEST(MediaPictures, FullScreenPicturesAre640By480) {
    for (const char* f : {"scr0.bmp", "scr1.bmp", "gfx6.bmp"}) {
        SurfacePtr s = LoadRgb(BuiltMediaFile(f));
        ASSERT_TRUE(s) << f << ": " << SDL_GetError();
        EXPECT_EQ(s->w, 640) << f;
        EXPECT_EQ(s->h, 480) << f;
    }
}

// The background wraps: its last column continues into its first as smoothly
// as any two neighbouring columns inside the picture.
TEST(MediaPictures, BackgroundWrapsWithoutASeam) {
    SurfacePtr s = LoadRgb(BuiltMediaFile("gfx6.bmp"));
    ASSERT_TRUE(s);
    auto columnDiff = [&](int a, int b) {
        double d = 0;
        for (int y = 0; y < s->h; ++y) {
            Pixel p = At(s.get(), a, y), q = At(s.get(), b, y);
            d += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
        return d / s->h;
    };
    double inner = 0, worst = 0;
    for (int x = 0; x + 1 < s->w; ++x) {
        double d = columnDiff(x, x + 1);
        inner += d;
        worst = std::max(worst, d);
    }
    inner /= s->w - 1;
    EXPECT_LE(columnDiff(s->w - 1, 0), std::max(2 * inner, 1.0)) << "mean inner " << inner;
}

double Linear(uint8_t c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(Pixel p) {
    return 0.2126 * Linear(p.r) + 0.7152 * Linear(p.g) + 0.0722 * Linear(p.b);
}

// Mean contrast ratio of a text colour against the picture in a band of rows.
double MeanContrast(const SDL_Surface* s, int y0, int y1, Pixel text) {
    const double t = Luminance(text);
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const double l = Luminance(At(s, x, y));
            sum += (std::max(l, t) + 0.05) / (std::min(l, t) + 0.05);
        }
    }
    return sum / (static_cast<double>(s->w) * (y1 - y0));
}

// The level intro writes its red texts over the background at y 178 to 294,
// and the play screen its blue sign text at y 128 to 176: the background stays
// light there (pure red reaches at most 4 against white).
TEST(MediaPictures, BackgroundLeavesTheIntroAndSignTextsReadable) {
    SurfacePtr s = LoadRgb(BuiltMediaFile("gfx6.bmp"));
    ASSERT_TRUE(s);
    EXPECT_GE(MeanContrast(s.get(), 178, 300, {255, 0, 0}), 2.8);
    EXPECT_GE(MeanContrast(s.get(), 128, 176, {0, 0, 255}), 4.5);
}

// The sign text (pure blue) stands on the ice world's sky (tile 29) or, where the back
// walls are dark, on a notice board (tile 35) whose parchment fills the rows between
// its rails: even the darkest tenth of their pixels holds the contrast of 4.5 : 1.
TEST(MediaTiles, SignTextBackdropsAreLightEvenInTheirDarkestTenth) {
    SurfacePtr s = LoadRgb(BuiltMediaFile("gfx4.bmp"));
    ASSERT_TRUE(s);
    const double blue = Luminance({0, 0, 255});
    struct Backdrop {
        int tile, firstRow, lastRow;
    };
    for (const Backdrop& b : {Backdrop{29, 0, 31}, Backdrop{35, 3, 28}}) {
        std::vector<double> contrast;
        for (int y = b.firstRow; y <= b.lastRow; ++y) {
            for (int x = 0; x < 32; ++x) {
                Pixel p = At(s.get(), (b.tile % 8) * 32 + x, (b.tile / 8) * 32 + y);
                if (!(p == kKey)) {
                    contrast.push_back((Luminance(p) + 0.05) / (blue + 0.05));
                }
            }
        }
        // opaque but for the key pixel in the tile's corner
        const size_t cells = static_cast<size_t>(b.lastRow - b.firstRow + 1) * 32;
        ASSERT_GE(contrast.size() + 1, cells) << "tile " << b.tile << " is not opaque";
        std::sort(contrast.begin(), contrast.end());
        EXPECT_GE(contrast[contrast.size() / 10], 4.5) << "tile " << b.tile;
    }
}

// The attract screen's green particles (the band y 64 to 192) need a dark
// backdrop to stand out; the title picture is bright.
TEST(MediaPictures, AttractBandIsDarkAndTitleIsBright) {
    SurfacePtr attract = LoadRgb(BuiltMediaFile("scr1.bmp"));
    SurfacePtr title = LoadRgb(BuiltMediaFile("scr0.bmp"));
    ASSERT_TRUE(attract && title);
    Luma band = Brightness(attract.get(), 64, 193);
    EXPECT_LT(band.mean, 40);
    EXPECT_LT(band.max, 120);  // pure green reads about 182
    EXPECT_GT(Brightness(title.get(), 0, 480).mean, 100);
}

// The HUD panel is colour-keyed at (0, 0): the life icons (drawn opaque at
// 73 + 8 i, 63) and the level number (at 71, 97) must land on the panel.
TEST(MediaPictures, HudPanelFramesIconsAndLevelNumber) {
    SurfacePtr panel = LoadRgb(BuiltMediaFile("gfx7.bmp"));
    SurfacePtr icon = LoadRgb(BuiltMediaFile("gfx8.bmp"));
    ASSERT_TRUE(panel && icon);
    EXPECT_EQ(At(panel.get(), 0, 0), kKey);
    ASSERT_LE(icon->w, 8) << "icons 8 pixels apart would overlap";
    ASSERT_GE(icon->w, 4);
    const int lives = 3;
    auto onPanel = [&](int x0, int y0, int x1, int y1) {
        ASSERT_LE(x1, panel->w);
        ASSERT_LE(y1, panel->h);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                ASSERT_FALSE(At(panel.get(), x, y) == kKey) << "hole at " << x << "," << y;
            }
        }
    };
    onPanel(73, 63, 73 + 8 * (lives - 1) + icon->w, 63 + icon->h);
    onPanel(71, 97, 71 + 20, 97 + 14);  // two digits of the small face
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    return lines;
}

struct TableCase {
    const char* file;
    size_t maxChars;
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.file;
}

class TextTableTest : public ::testing::TestWithParam<TableCase> {};

// Ten records per table, none longer than the game's record allows, in
// Latin-1 (no UTF-8 byte pairs), with plain LF line ends.
TEST_P(TextTableTest, TenLatin1LinesWithinTheRecordSize) {
    const TableCase& c = GetParam();
    std::vector<std::string> lines = ReadLines(BuiltMediaFile(c.file));
    ASSERT_EQ(lines.size(), 10u) << c.file;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        EXPECT_FALSE(l.empty()) << c.file << " line " << i + 1;
        EXPECT_LE(l.size(), c.maxChars) << c.file << " line " << i + 1;
        for (size_t k = 0; k < l.size(); ++k) {
            unsigned char ch = static_cast<unsigned char>(l[k]);
            EXPECT_TRUE(ch >= 0x20 && (ch < 0x7F || ch >= 0xA0))
                << c.file << " line " << i + 1 << " byte " << int(ch);
            if (ch == 0xC3 && k + 1 < l.size()) {
                EXPECT_NE(static_cast<unsigned char>(l[k + 1]) & 0xC0, 0x80)
                    << c.file << " line " << i + 1 << " is UTF-8";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Media, TextTableTest,
                         ::testing::Values(TableCase{"txt2.txt", 62}, TableCase{"txt0.txt", 126},
                                           TableCase{"txt3.txt", 30}),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

TEST(MediaTexts, EveryModuleIsUsedAndTheFirstSignExplainsTheKeys) {
    std::set<int> used;
    for (const std::string& l : ReadLines(BuiltMediaFile("txt3.txt"))) {
        ASSERT_EQ(l.size(), 1u) << l;
        ASSERT_TRUE(l[0] >= '0' && l[0] <= '6') << l;
        used.insert(l[0] - '0');
    }
    EXPECT_EQ(used.size(), 7u);
    std::vector<std::string> signs = ReadLines(BuiltMediaFile("txt0.txt"));
    ASSERT_FALSE(signs.empty());
    for (const char* word : {"links", "rechts", "springen", "Escape", "Ausgang"}) {
        EXPECT_NE(signs[0].find(word), std::string::npos) << word;
    }
    std::vector<std::string> names = ReadLines(BuiltMediaFile("txt2.txt"));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "Die gr\xfcne Wiese");
}

}  // namespace
