// Packs 8-bit red, green and blue into the display's 16-bit pixel layout.
#pragma once

#include <cstdint>

struct PixelFormat;

class ColourPacker {
  public:
    // Learns the layout from the display's pixel format; once at start-up.
    void SetUp(const PixelFormat& format);
    int32_t Pack(int32_t r, int32_t g, int32_t b) const;

    int32_t redDrop = 0;
    int32_t greenDrop = 0;
    int32_t blueDrop = 0;
    int32_t redShift = 0;
    int32_t greenShift = 0;
    int32_t blueShift = 0;
};
