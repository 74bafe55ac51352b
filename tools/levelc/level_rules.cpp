// One place for every limit, so compiling, decompiling and checking refuse the same files.
#include "tools/levelc/level_rules.h"

#include <stdexcept>
#include <string>

namespace {

// Throws at the first broken rule, so each check below may rely on the ones before it.
[[noreturn]] void Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

// Cells are stored row by row: index 45 with 20 columns is column 5, row 2. columns must not be 0,
// which the size checks ensure before any call.
std::string Cell(size_t index, int columns) {
    return "column " + std::to_string(index % columns) + ", row " + std::to_string(index / columns);
}

}  // namespace

void CheckLevelRules(const Level& level) {
    if (level.width < kMinLevelWidth || level.height < kMinLevelHeight) {
        Fail("level is " + std::to_string(level.width) + " x " + std::to_string(level.height) +
             " cells, smaller than one screen (20 x 15)");
    }
    // Summed in 64 bits, as the product of two sides may not fit an int. The level's own cells
    // count along with those of the layers.
    int64_t total = static_cast<int64_t>(level.width) * level.height;
    for (int i = 0; i < kLayerCount; ++i) {
        const TileLayer& layer = level.layers[i];
        if (layer.columns < 1 || layer.rows < 1 || layer.columns > kMaxLayerSide ||
            layer.rows > kMaxLayerSide) {
            Fail(std::string(kLayerNames[i]) + " layer side outside 1 ... 4096");
        }
        total += static_cast<int64_t>(layer.columns) * layer.rows;
        // The main layer has its own highest value; the other layers may use any tile of the
        // sheet.
        const int32_t limit = i == kMainLayer ? kMaxMainTile : kSheetTileCount - 1;
        for (size_t c = 0; c < layer.cells.size(); ++c) {
            const int32_t v = layer.cells[c];
            if (v < 0 || v > limit) {
                Fail(std::string(kLayerNames[i]) + " layer value " + std::to_string(v) + " at " +
                     Cell(c, layer.columns) + " is outside 0 ... " + std::to_string(limit));
            }
        }
    }
    if (total > kMaxLevelCells) {
        Fail("more than 16 million cells in total");
    }
    // One row per kind of creature; count is filled by the loop below.
    struct Pool {
        int code;
        int limit;
        const char* name;
        int count;
    } pools[] = {{kSpawnFlyer, kFlyerCount, "Flyers", 0},
                 {kSpawnWanderer, kWandererCount, "Wanderers", 0},
                 {kSpawnCrawler, kCrawlerCount, "Crawlers", 0}};
    for (size_t c = 0; c < level.spawns.size(); ++c) {
        const int32_t code = level.spawns[c];
        if (code < 0 || code >= kSpawnCodeCount) {
            Fail("spawn code " + std::to_string(code) + " at " + Cell(c, level.width) +
                 " is outside 0 ... 4");
        }
        for (Pool& pool : pools) {
            // A valid code that matches no row is not counted or limited.
            pool.count += code == pool.code ? 1 : 0;
        }
    }
    for (const Pool& pool : pools) {
        // A pool filled exactly to its limit passes.
        if (pool.count > pool.limit) {
            Fail(std::to_string(pool.count) + " " + pool.name + ", more than the " +
                 std::to_string(pool.limit) + " the game holds");
        }
    }
}
