// The main layer as the rules read it: a grid of tile values, cell (c, r) at
// c + r * columns, seen without being owned. The game's map layer and levelc's level
// hand theirs in the same way.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kCellSize = 32;  // pixels per cell and per tile side

struct TileGrid {
    const int32_t* cells = nullptr;  // columns * rows values; none for an empty grid
    int32_t columns = 0;
    int32_t rows = 0;

    // 0 (Empty) outside the grid, and everywhere in an empty one.
    int32_t GetTile(int32_t column, int32_t row) const {
        if (column < 0 || row < 0 || column >= columns || row >= rows) {
            return 0;
        }
        return cells[static_cast<size_t>(column + row * columns)];
    }
};
