// The in-memory form of one level: the header, the three tile layers and the spawn grid,
// exactly as the game's level file holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/level_file.h"   // the layers and the limits a level file keeps
#include "game/rules/spawn_codes.h"  // the spawn codes and how many creatures fit
#include "game/rules/tile_attributes.h"
#include "game/rules/tile_grid.h"

constexpr int kSheetTileCount = 48;                    // media/gfx4.bmp: 8 x 6 tiles
constexpr int kMaxMainTile = kTileAttributeCount - 1;  // the range of the attribute table

struct TileLayer {
    int columns = 0;
    int rows = 0;
    std::vector<int32_t> cells;  // cell (c, r) at c + r * columns

    int32_t GetTile(int column, int row) const {
        if (column < 0 || row < 0 || column >= columns || row >= rows) {
            return 0;
        }
        return cells[static_cast<size_t>(column) + static_cast<size_t>(row) * columns];
    }
    // The cells as the game's rules read them.
    TileGrid Grid() const { return {cells.data(), columns, rows}; }
};

struct Level {
    int width = 0;  // in cells; governs the spawn grid and the camera
    int height = 0;
    int32_t reserved = 0;
    TileLayer layers[kLayerCount];
    std::vector<int32_t> spawns;  // code of cell (i, j) at i + j * width

    int32_t SpawnAt(int column, int row) const {
        return spawns[static_cast<size_t>(column) + static_cast<size_t>(row) * width];
    }
    const TileLayer& Main() const { return layers[kMainLayer]; }
};

// True when both hold the same header, layers and spawn grid.
inline bool SameLevel(const Level& a, const Level& b) {
    for (int i = 0; i < kLayerCount; ++i) {
        if (a.layers[i].columns != b.layers[i].columns || a.layers[i].rows != b.layers[i].rows ||
            a.layers[i].cells != b.layers[i].cells) {
            return false;
        }
    }
    return a.width == b.width && a.height == b.height && a.reserved == b.reserved &&
           a.spawns == b.spawns;
}

// Names of the layers as Tiled shows them, in file order.
extern const char* const kLayerNames[kLayerCount];
