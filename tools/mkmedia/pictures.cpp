// The large pictures, drawn in code from a few shapes and the pixel-art sheets.
#include "tools/mkmedia/pictures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/mkmedia/text.h"

namespace {

// Draws the 640 x 480 backdrop, title and attract screens in code, plus a strip of spawn icons,
// with figures and tiles copied from the caller's sheets. The screens are painted back to front
// onto one image: a dithered gradient, then sky details, ridges, tiles and figures, with text
// last. A later step covers an earlier one, so the order of the calls is part of the result.
// Backdrop and title share one landscape routine. Random details come from a generator seeded
// afresh for each screen, so an added or removed draw shifts the details that follow it.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kTau = 6.283185307179586;

// A fixed generator, so every run draws the same stars and clouds.
struct Lcg {
    uint32_t state;
    explicit Lcg(uint32_t seed) : state(seed) {}
    uint32_t Next() {
        // Unsigned arithmetic wraps at 32 bits, which serves as the modulus. The low bits of such
        // a generator repeat after short cycles, so Next drops the lowest 8.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // n must be positive; the result runs from 0 to n - 1.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// 4 x 4 ordered dither: a gradient becomes bands with a checkered seam, like pixel art.
bool DitherOn(int x, int y, double t) {
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The 16 thresholds of the cell are passed one by one as t grows. At t = 0.5 the left side is
    // 8, which beats the entries 0 to 7, so half the pixels are on. At t = 0 or below none are on
    // and at 1 all are, so callers may pass values outside 0..1.
    return t * 16.0 > kBayer[y & 3][x & 3] + 0.5;
}

// A vertical gradient through the given stops, quantised to steps colours with dithering.
void Gradient(Image& img, int y0, int y1, const std::vector<Rgb>& stops, int steps) {
    for (int y = y0; y < y1; ++y) {
        // t counts colour levels down the picture: its whole part is the band and its fraction the
        // share of pixels dithered into the next one. With 480 rows and 14 steps, row 257 gives
        // about 7.5, so half its pixels take level 7 and half level 8, averaged over the 4 x 4
        // pattern.
        double t = static_cast<double>(y - y0) / (y1 - y0) * steps;
        int band = static_cast<int>(t);
        double frac = t - band;
        for (int x = 0; x < img.width; ++x) {
            int b = band + (DitherOn(x, y, frac) ? 1 : 0);
            double u = static_cast<double>(std::min(b, steps)) / steps * (stops.size() - 1);
            // The last level gives u = stops.size() - 1, which has no stop after it, so i is held
            // one lower and the mix takes the full weight of the last stop. The subtraction needs
            // at least two stops.
            size_t i = std::min(static_cast<size_t>(u), stops.size() - 2);
            img.Set(x, y, Mix(stops[i], stops[i + 1], u - i));
        }
    }
}

// Ellipse drawn with horizontal wrapping, so shapes crossing the picture edge
// continue on the other side (the background wraps around).
void WrapEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c, bool wrap) {
    // The box is one pixel larger on each side because the casts truncate; the test on pixel
    // centres below decides what is painted.
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) {
                // In C++ the remainder of a negative number is negative or zero, so the width is
                // added before the second remainder: x = -5 becomes 635. Only x wraps, never y.
                img.Set(wrap ? ((x % img.width) + img.width) % img.width : x, y, c);
            }
        }
    }
}

// A ridge line made of whole sine periods across the width, so it wraps seamlessly.
struct Ridge {
    // Rows count downwards, so a larger base is a lower ridge. The three vectors are read in
    // parallel and need the same length.
    double base;
    std::vector<double> amp;
    std::vector<int> periods;
    std::vector<double> phase;
    double At(int x) const {
        double y = base;
        for (size_t i = 0; i < amp.size(); ++i) {
            // A whole number of periods over kWidth gives column 640 the height of column 0. A
            // fractional one would leave a step at the seam.
            y += amp[i] * std::sin(kTau * periods[i] * x / kWidth + phase[i]);
        }
        return y;
    }
};

// Fills each column from the ridge line down to bottom, so ridges must be drawn from the farthest
// to the nearest.
void FillRidge(Image& img, const Ridge& ridge, Rgb body, Rgb rim, Rgb low, int bottom) {
    for (int x = 0; x < img.width; ++x) {
        int top = static_cast<int>(std::lround(ridge.At(x)));
        for (int y = top; y < bottom; ++y) {
            double t = static_cast<double>(y - top) / std::max(1, bottom - top);
            // Stretching t past 0..1 keeps the ends plain: roughly the top fifth of a column is
            // pure body and the bottom fifth pure low, with the dithered change between them.
            Rgb c = DitherOn(x, y, t * 1.6 - 0.3) ? low : body;
            img.Set(x, y, y < top + 2 ? rim : c);
        }
    }
}

// Three passes over the same puffs, each pass finishing before the next starts. Drawing puffs one
// at a time would leave the rim of a later puff cutting through an earlier one; this way only the
// outer outline keeps its rim.
void Cloud(Image& img, double cx, double cy, double size, bool wrap) {
    const Rgb rim{150, 178, 226}, shade{206, 224, 248}, white{250, 252, 255};
    // Each puff is an x offset, a y offset and a radius in units of size. For the cloud at x = 40
    // with size 20, the first puff is centred at 40 - 32 = 8 and its rim is 11 + 2 = 13 wide, so
    // it reaches -5 and wraps to the right edge.
    const double parts[][3] = {{-1.6, 0.25, 0.55}, {-0.7, -0.2, 0.8}, {0.4, -0.35, 0.95},
                               {1.4, 0.1, 0.65},   {2.2, 0.35, 0.45}, {0.3, 0.35, 0.7}};
    for (const auto& p : parts) {
        WrapEllipse(img, cx + p[0] * size, cy + p[1] * size, p[2] * size + 2, p[2] * size * 0.8 + 2,
                    rim, wrap);
    }
    for (const auto& p : parts) {
        WrapEllipse(img, cx + p[0] * size, cy + p[1] * size, p[2] * size, p[2] * size * 0.8, shade,
                    wrap);
    }
    for (const auto& p : parts) {
        // The white is smaller and moved up and left, so the shade colour stays visible at the
        // lower right of each puff.
        WrapEllipse(img, cx + p[0] * size - size * 0.12, cy + p[1] * size - size * 0.14,
                    p[2] * size * 0.8, p[2] * size * 0.6, white, wrap);
    }
}

void Tile(Image& img, const Sheets& s, int tile, int x, int y, int scale = 1) {
    // Tiles are numbered row by row, eight to a row: tile 37 is column 5, row 4, at (160, 128) in
    // the sheet.
    img.Blit(s.tiles, (tile % 8) * 32, (tile / 8) * 32, 32, 32, x, y, scale);
}

void Frame(Image& img, const Image& sheet, int columns, int fw, int fh, int frame, int x, int y,
           int scale) {
    img.Blit(sheet, (frame % columns) * fw, (frame / columns) * fh, fw, fh, x, y, scale);
}

// The daytime landscape of the background, shared by the title picture.
void Landscape(Image& img) {
    Gradient(img, 0, kHeight,
             {{92, 156, 236}, {150, 200, 250}, {200, 230, 255}, {236, 244, 240}, {250, 244, 220}},
             14);
    // a soft sun away from the edges
    const Rgb glow[] = {{236, 244, 240}, {246, 248, 226}, {255, 246, 200}, {255, 236, 150}};
    // The discs shrink from radius 46 to 28, so each leaves a ring of the one before it.
    for (int i = 0; i < 4; ++i) {
        WrapEllipse(img, 476, 92, 46 - i * 6, 46 - i * 6, glow[i], false);
    }
    Lcg rnd(7);
    const double clouds[][3] = {{40, 60, 20},   {210, 112, 14}, {340, 40, 17},
                                {600, 140, 13}, {470, 196, 10}, {120, 204, 9}};
    for (const auto& c : clouds) {
        Cloud(img, c[0], c[1], c[2], true);
    }
    Ridge far{262, {28, 16, 7}, {2, 5, 11}, {0.5, 1.3, 2.1}};
    FillRidge(img, far, {208, 218, 246}, {232, 238, 254}, {196, 208, 242}, kHeight);
    // snow on the high peaks
    for (int x = 0; x < kWidth; ++x) {
        // Only columns whose peak rises above row 238 get snow, which gives the snow a level lower
        // edge. The top two rows replace the ridge's rim with pure white.
        int top = static_cast<int>(std::lround(far.At(x)));
        for (int y = top; y < 238; ++y) {
            img.Set(x, y, y < top + 2 ? Rgb{255, 255, 255} : Rgb{244, 248, 255});
        }
    }
    Ridge mid{332, {20, 9}, {3, 7}, {2.0, 0.3}};
    FillRidge(img, mid, {164, 220, 172}, {196, 238, 192}, {150, 210, 162}, kHeight);
    // fir trees along the middle hills
    for (int i = 0; i < 16; ++i) {
        int x = i * 40 + rnd.Below(18);
        // The foot sits 8 rows below the ridge line, so the trunk stands in the hill. The nearer
        // ridge is painted afterwards and may cover it.
        int base = static_cast<int>(std::lround(mid.At(x % kWidth))) + 8;
        int h = 30 + rnd.Below(16);
        img.FillRect(x - 1, base - 8, x + 2, base, {140, 150, 140});
        for (int y = base - h; y < base - 6; ++y) {
            // three tiers, each widening downwards
            double tier = (y - (base - h)) / (h / 3.0);
            // within restarts at 0 for each tier, which makes the steps in the outline. Half the
            // width grows from 3 to just under 8 in the top tier and to just under 12 in the
            // third.
            double within = tier - std::floor(tier);
            int half = static_cast<int>(3 + within * (5 + 2 * std::floor(tier)));
            for (int dx = -half; dx <= half; ++dx) {
                Rgb c = dx < 0 ? Rgb{150, 212, 164} : Rgb{126, 190, 148};
                int px = ((x + dx) % kWidth + kWidth) % kWidth;
                img.Set(px, y, std::abs(dx) == half ? Rgb{110, 172, 136} : c);
            }
        }
    }
    Ridge near{404, {13, 6}, {4, 9}, {1.0, 0.0}};
    FillRidge(img, near, {88, 170, 100}, {138, 210, 118}, {70, 146, 88}, kHeight);
    // flowers in the near meadow
    for (int i = 0; i < 90; ++i) {
        int x = rnd.Below(kWidth);
        // Starting 6 rows below the ridge keeps the flowers off its two-row rim.
        int y = static_cast<int>(near.At(x)) + 6 + rnd.Below(60);
        static const Rgb petals[] = {{255, 240, 120}, {255, 150, 150}, {255, 255, 255}};
        img.Set(x, y, petals[i % 3]);
    }
}

TextStyle Style(const std::string& font, int size, Rgb top, Rgb bottom, Rgb outline, int width,
                Rgb shadow, int offset) {
    TextStyle s;
    s.fontFile = font;
    s.size = size;
    s.top = top;
    s.bottom = bottom;
    s.outline = outline;
    s.outlineWidth = width;
    s.shadow = shadow;
    s.shadowOffset = offset;
    return s;
}

}  // namespace

Image DrawBackground() {
    Image img(kWidth, kHeight);
    Landscape(img);
    return img;
}

Image DrawTitle(const Sheets& s) {
    Image img(kWidth, kHeight);
    Landscape(img);
    // the ground the figures stand on
    for (int x = 0; x < kWidth; x += 32) {
        // The ground surface is row 384. The figures below are placed by their doubled height to
        // stand on it: the hero at 288 + 2 * 48, the crawler at 320 + 2 * 32 and the wanderer at
        // 256 + 2 * 64 all end at 384.
        Tile(img, s, 7, x, 384);
        Tile(img, s, 8, x, 416);
        Tile(img, s, 8, x, 448);
    }
    const int deco[][2] = {{1, 0},   {2, 64},  {3, 96},   {31, 160}, {31, 192}, {3, 256},
                           {1, 352}, {2, 384}, {32, 448}, {1, 512},  {2, 608}};
    for (const auto& d : deco) {
        Tile(img, s, d[0], d[1], 352);
    }
    Tile(img, s, 24, 32, 352);
    Tile(img, s, 24, 32, 320);
    Tile(img, s, 25, 16, 288);
    Tile(img, s, 25, 48, 288);
    Tile(img, s, 25, 32, 264);
    Tile(img, s, 4, 544, 352);
    // the exit as every level has it: two door cells under the arch
    Tile(img, s, 10, 576, 352);
    Tile(img, s, 10, 576, 320);
    Tile(img, s, 46, 576, 288);
    // the hero and the creatures, twice their size
    Frame(img, s.player, 6, 32, 48, 0, 104, 288, 2);
    Frame(img, s.crawler, 4, 64, 32, 5, 210, 320, 2);
    Frame(img, s.wanderer, 3, 32, 64, 4, 430, 256, 2);
    Frame(img, s.flyer, 3, 32, 32, 4, 70, 196, 2);
    Frame(img, s.flyer, 3, 32, 32, 0, 520, 196, 2);

    const std::string logo = LogoFontFile(), plain = PlainFontFile();
    DrawTextCentred(
        img, 320, 18, "Brumbix",
        Style(logo, 132, {255, 238, 110}, {255, 132, 36}, {58, 26, 72}, 5, {38, 30, 86}, 7));
    DrawTextCentred(
        img, 320, 168, "Ein Abenteuer in zehn Leveln",
        Style(plain, 22, {255, 255, 255}, {220, 236, 255}, {40, 40, 90}, 2, {40, 40, 90}, 0));
    DrawTextCentred(
        img, 320, 222, "Drücke Enter!",
        Style(plain, 30, {255, 255, 255}, {255, 240, 170}, {150, 30, 40}, 3, {60, 20, 40}, 3));
    return img;
}

Image DrawAttract(const Sheets& s) {
    Image img(kWidth, kHeight);
    Gradient(img, 0, kHeight, {{4, 6, 22}, {10, 12, 36}, {26, 24, 64}, {44, 34, 84}}, 12);
    Lcg rnd(11);
    for (int i = 0; i < 170; ++i) {
        int x = rnd.Below(kWidth), y = rnd.Below(330);
        bool band = y >= 56 && y < 200;  // keep the swirl's band quiet
        // Drawn even for stars in the quiet band, where it goes unused, so changing the band
        // leaves the other stars where they are.
        int v = rnd.Below(4);
        Rgb c = band ? Rgb{60, 64, 104} : (v == 0 ? Rgb{230, 230, 255} : Rgb{110, 116, 168});
        img.Set(x, y, c);
        if (!band && v == 0) {
            img.Set(x + 1, y, {110, 116, 168});
            img.Set(x - 1, y, {110, 116, 168});
            img.Set(x, y + 1, {110, 116, 168});
            img.Set(x, y - 1, {110, 116, 168});
        }
    }
    // a crescent moon: the disc without the part a second, offset disc covers
    for (int y = 236; y < 290; ++y) {
        for (int x = 522; x < 576; ++x) {
            double a = std::hypot(x + 0.5 - 548, y + 0.5 - 262);
            double b = std::hypot(x + 0.5 - 559, y + 0.5 - 254);
            // The moon keeps pixels within 24 of its own centre that are more than 22 from the
            // second centre; the rest stays sky. Its outermost 1.5 pixels take the darker edge
            // colour.
            if (a <= 24 && b > 22) {
                img.Set(x, y, a > 22.5 ? Rgb{200, 196, 150} : Rgb{240, 236, 196});
            }
        }
    }
    Ridge hills{360, {14, 8}, {2, 5}, {0.7, 2.0}};
    FillRidge(img, hills, {28, 24, 60}, {44, 38, 84}, {24, 20, 52}, kHeight);
    // the castle on the hill, with lit windows
    const Rgb wall{14, 12, 34}, lit{255, 210, 96};
    img.FillRect(200, 300, 440, 420, wall);
    for (int x = 200; x < 440; x += 16) {
        img.FillRect(x, 292, x + 8, 300, wall);
    }
    const int towers[][3] = {{180, 250, 44}, {300, 220, 40}, {416, 262, 40}};
    for (const auto& t : towers) {
        img.FillRect(t[0], t[1], t[0] + t[2], 420, wall);
        for (int i = 0; i <= t[2] / 2; ++i) {
            img.FillRect(t[0] + i, t[1] - (t[2] / 2 - i) - 4, t[0] + t[2] - i,
                         t[1] - (t[2] / 2 - i), wall);
        }
        img.FillRect(t[0] + t[2] / 2 - 4, t[1] + 14, t[0] + t[2] / 2 + 4, t[1] + 26, lit);
    }
    const int windows[][2] = {{230, 330}, {262, 350}, {370, 330}, {398, 356}, {320, 310}};
    for (const auto& w : windows) {
        img.FillRect(w[0], w[1], w[0] + 6, w[1] + 9, lit);
    }
    img.FillRect(0, 420, kWidth, kHeight, {10, 8, 24});
    for (int x = 0; x < kWidth; x += 32) {
        Tile(img, s, 37, x, 396);
    }
    // darken the grass strip to the night
    for (int y = 396; y < 428; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = img.Get(x, y);
            // Picks out the green pixels only: the wall, hill and ground colours have too little
            // green to match. {88, 170, 100} would become {29, 56, 70}. The hero is drawn after
            // this because his feet reach row 428 and his pixels could match too.
            if (c.g > 60 && c.r < 120) {
                img.Set(x, y,
                        {static_cast<uint8_t>(c.r / 3), static_cast<uint8_t>(c.g / 3),
                         static_cast<uint8_t>(c.b / 2 + 20)});
            }
        }
    }
    Frame(img, s.player, 6, 32, 48, 0, 80, 332, 2);
    const std::string logo = LogoFontFile(), plain = PlainFontFile();
    DrawTextCentred(
        img, 320, 200, "Brumbix",
        Style(logo, 64, {170, 240, 255}, {70, 130, 240}, {12, 10, 40}, 3, {0, 0, 0}, 0));
    DrawTextCentred(
        img, 320, 430, "Escape drücken, um das Spiel zu starten",
        Style(plain, 22, {236, 236, 255}, {180, 190, 240}, {8, 6, 24}, 2, {0, 0, 0}, 0));
    return img;
}

Image DrawSpawnIcons(const Sheets& s) {
    // Five cells of 32 x 32, in the order nothing, player, flyer, wanderer, crawler.
    Image img(160, 32);
    // 0: nothing, a faint cross
    for (int i = 4; i < 28; ++i) {
        for (int w = 0; w < 2; ++w) {
            img.Set(i + w, i, {120, 120, 140});
            img.Set(30 - i + w, i, {120, 120, 140});
        }
    }
    // Figures that are not square are shrunk to fit and centred: 32 x 48 becomes 21 x 32 with a
    // margin of 5, 32 x 64 becomes 16 x 32 with a margin of 8, and 64 x 32 becomes 32 x 16, set 8
    // rows down.
    img.BlitScaled(s.player, 0, 0, 32, 48, 32 + 5, 0, 21, 32);
    img.Blit(s.flyer, 0, 32, 32, 32, 64, 0);  // frame 3, a right-facing Flyer
    img.BlitScaled(s.wanderer, 0, 0, 32, 64, 96 + 8, 0, 16, 32);
    img.BlitScaled(s.crawler, 0, 32, 64, 32, 128, 8, 32, 16);
    return img;
}
