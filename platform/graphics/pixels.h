// What every picture in memory is made of: rectangles, the 16-bit pixel formats, and
// a view of a picture's pixels for the code that only writes into them (the text).
#pragma once

#include <cstdint>

// A rectangle with right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PixelFormat {
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    int bitsPerPixel = 16;
};

constexpr PixelFormat kFormat565{0xF800, 0x07E0, 0x001F, 16};
constexpr PixelFormat kFormat555{0x7C00, 0x03E0, 0x001F, 16};

// The pixels of a picture someone else owns: writes land inside clip only.
struct PixelView {
    uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // row length in pixels (not bytes)
    PixelFormat format = kFormat565;
    Rect clip;
};
