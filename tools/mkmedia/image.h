// RGB pictures for mkmedia: XPM reading, 24-bit BMP writing and the few
// drawing operations the generated pictures need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// Every sheet's transparent colour.
constexpr Rgb kKeyColour{255, 0, 255};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Image() = default;
    Image(int w, int h, Rgb fill = kKeyColour);

    Rgb Get(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, Rgb c);  // clipped
    void FillRect(int x0, int y0, int x1, int y1, Rgb c);
    // Copies src's rectangle (sx, sy, w, h) to (dx, dy) scaled by an integer
    // factor; key-coloured source pixels are skipped when keyed is set.
    void Blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, int scale = 1,
              bool keyed = true);
    // Nearest-neighbour copy of src's rectangle into the rectangle (dx, dy, dw, dh).
    void BlitScaled(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                    int dh);
};

// Throws std::runtime_error with the file name on any malformed input.
Image ReadXpm(const std::string& path);
void WriteBmp(const Image& image, const std::string& path);

Rgb Mix(Rgb a, Rgb b, double t);
