// The in-memory form of one level: the header, the three tile layers and the spawn grid,
// exactly as the game's level file holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kCellSize = 32;
constexpr int kLayerCount = 3;  // back, main, front
constexpr int kMainLayer = 1;
constexpr int kMinLevelWidth = 20;  // one screen of 640 x 480 pixels
constexpr int kMinLevelHeight = 15;
constexpr int kMaxLayerSide = 4096;
constexpr int64_t kMaxTotalCells = 16000000;
constexpr int kSheetTileCount = 48;  // media/gfx4.bmp: 8 x 6 tiles
constexpr int kMaxMainTile = 35;     // the range of the tile attribute table

enum SpawnCode {
    kSpawnNothing = 0,
    kSpawnPlayer = 1,
    kSpawnFlyer = 2,
    kSpawnWanderer = 3,
    kSpawnCrawler = 4,
    kSpawnCodeCount = 5
};

// Pool limits of the game (element 0 of each pool is spawned like any other).
constexpr int kFlyerPool = 64;
constexpr int kWandererPool = 16;
constexpr int kCrawlerPool = 64;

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
