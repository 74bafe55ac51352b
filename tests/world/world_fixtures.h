// Small fixtures for the world tests: 16-bit pictures written as BMP files, a level
// file built from integers, and a screen-sized target in memory (files go to a
// TempFolder).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/screen.h"
#include "platform/graphics/surface.h"
#include "tests/support/temp_folder.h"

// Writes a 24-bit BMP whose pixels, once loaded as 5-6-5, are exactly pixel(x, y).
void WriteBmp565(const std::string& fileName, int width, int height,
                 const std::function<uint16_t(int x, int y)>& pixel);

// Little-endian 32-bit integers one after the other, as a level file holds them.
class LevelBytes {
  public:
    LevelBytes& Int(int32_t value);
    LevelBytes& Ints(const std::vector<int32_t>& values);
    // A layer block: columns, rows and the cells (fewer cells make a short block).
    LevelBytes& Block(int32_t columns, int32_t rows, const std::vector<int32_t>& cells);
    LevelBytes& Zeros(int32_t count);
    std::string Bytes() const { return bytes_; }
    std::string Truncated(size_t size) const { return bytes_.substr(0, size); }

  private:
    std::string bytes_;
};

// A Screen whose back buffer is a 640 x 480 picture in memory (no window).
struct MemoryScreen {
    MemoryScreen();
    // Every pixel of the back buffer set to value.
    void Fill(uint16_t value);
    uint16_t At(int x, int y) const;

    Screen screen;
    Surface* back = nullptr;
};
