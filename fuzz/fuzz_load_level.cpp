// Feeds arbitrary bytes to the level loader as the contents of a level file, then
// draws and probes what it loaded: nothing may read outside a layer or the spawn grid,
// and a refused file must leave the previous level untouched.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/objects/objects.h"
#include "game/objects/probes.h"
#include "game/rules/level_file.h"
#include "game/shell/shell.h"
#include "game/world/world.h"
#include "platform/display/screen.h"

namespace {

// Both are set once in LLVMFuzzerInitialize and kept until the process ends, so every input draws
// into the same screen with the same sheet.
Screen* g_FuzzScreen = nullptr;
TileSheet* g_FuzzSheet = nullptr;

// Aborts on a broken rule, since that is what makes the fuzzer keep the input as a finding. Unlike
// assert, it still works when NDEBUG is defined.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_load_level: %s\n", what);
        std::abort();
    }
}

// The objects outlive a single call of the fuzz target, so they are cleared before the baseline
// load and again at the end; otherwise one input's objects would carry into the next.
void ClearObjects() {
    ResetPlayer();
    ClearFlyers();
    ClearWanderers();
    ClearCrawlers();
}

// The order matters: null is ruled out before the fields are read, and sizes below 1 before the
// product, where a negative side cast to size_t would become huge. Casting each side first keeps
// the multiplication out of 32 bits.
void CheckLayer(const MapLayer* layer) {
    Require(layer != nullptr, "a loaded level has all three layers");
    Require(layer->columns >= 1 && layer->rows >= 1, "layer sizes are at least 1");
    Require(layer->cells.size() ==
                static_cast<size_t>(layer->columns) * static_cast<size_t>(layer->rows),
            "a layer holds exactly its cells");
}

// Draws the layer at the corners of the level and just past them, as the camera may.
void DrawLayer(MapLayer* layer) {
    // The 640 x 480 back surface shows 20 x 15 cells of 32 pixels, so this is the last position
    // with a full view. A level 25 cells wide gives 5 cells, one 20 wide gives 0.
    const int32_t right = (g_LevelWidth - 20) * kCellSize;
    const int32_t bottom = (g_LevelHeight - 15) * kCellSize;
    // Positions 45, 70 cut through cells, and adding 31 stops one pixel short of the next cell.
    // The last pair uses the layer's own size, which may differ from the level's, and starts the
    // view past its final cell.
    const int32_t positions[][2] = {{0, 0},
                                    {45, 70},
                                    {right, bottom},
                                    {right + 31, bottom + 31},
                                    {layer->columns * kCellSize, layer->rows * kCellSize}};
    for (const auto& position : positions) {
        layer->SetPosition(position[0], position[1]);
        layer->Draw(g_FuzzScreen->GetBack(), kTileDrawKeyed, 0);
        layer->Draw(g_FuzzScreen->GetBack(), kTileDrawKeyed, 1);
    }
    layer->SetPosition(0, 0);
}

// Probes the first cells of the main layer, whatever values they hold.
void ProbeMainLayer(const MapLayer& main) {
    GameObject probe;
    probe.width = 32;
    probe.height = 48;
    const int32_t columns = main.columns < 16 ? main.columns : 16;
    const int32_t rows = main.rows < 16 ? main.rows : 16;
    // Both loops include the end value, so a layer of 16 cells or fewer is also probed one cell
    // past its edge. The -1 below puts the first probes at x = -1 and y = -1, just outside the
    // layer.
    for (int32_t row = 0; row <= rows; ++row) {
        for (int32_t column = 0; column <= columns; ++column) {
            probe.x = column * kCellSize - 1;
            probe.y = row * kCellSize - 1;
            for (int point = 0; point < 8; ++point) {
                const TileAttribute attribute = ProbeTile(probe, point);
                Require(attribute >= Empty && attribute <= Sign, "a probe gives an attribute");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A 4 x 2 tile sheet made from a blank picture written to a scratch file.
    g_FuzzScreen = new Screen;
    g_FuzzScreen->GetBack()->Create(640, 480);
    Surface blank;
    blank.Create(128, 64);
    // The process id keeps fuzzers running in parallel from overwriting each other's picture.
    const std::string sheetFile = "/tmp/fuzz_load_level_tiles_" + std::to_string(getpid()) + ".bmp";
    Require(blank.Save(sheetFile.c_str()), "the scratch tile picture is saved");
    g_FuzzSheet = new TileSheet;
    Require(g_FuzzSheet->Create(g_FuzzScreen, sheetFile.c_str(), 32, 32, 0, 2) == 1,
            "the scratch tile sheet loads");
    std::remove(sheetFile.c_str());
    g_TileSheet = g_FuzzSheet;
    g_Screen = g_FuzzScreen;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A known level first, so that a refused input can be seen to change nothing.
    static const std::string baseline = [] {
        std::string bytes;
        auto put = [&bytes](int32_t value) {
            for (int i = 0; i < 4; ++i) {
                bytes.push_back(
                    static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
            }
        };
        // Width 20, height 15 and a zero, then three layers of 20 x 15 = 300 cells and 300 spawn
        // codes, each number four bytes, lowest first.
        put(20), put(15), put(0);
        for (int layer = 0; layer < 3; ++layer) {
            put(20), put(15);
            for (int cell = 0; cell < 300; ++cell) {
                put(cell % 36);
            }
        }
        for (int cell = 0; cell < 300; ++cell) {
            put(0);
        }
        return bytes;
    }();
    ClearObjects();
    // Loaded anew for every input, because an accepted earlier input has replaced the level.
    Require(LoadLevelFromMemory(reinterpret_cast<const unsigned char*>(baseline.data()),
                                baseline.size(), SpawnFromCode) == 1,
            "the baseline level loads");
    MapLayer* const before[kLayerCount] = {g_Layers[0], g_Layers[1], g_Layers[2]};

    const int result = LoadLevelFromMemory(data, size, SpawnFromCode);
    // Checked in both directions: loading a file the check rejects fails here, and so does
    // refusing one it accepts.
    Require(result == (IsLoadableLevelFile(data, size) ? 1 : 0),
            "the loader loads exactly the files the checks accept");
    if (result == 0) {
        for (int slot = 0; slot < kLayerCount; ++slot) {
            Require(g_Layers[slot] == before[slot], "a refused file keeps the layers");
        }
        Require(g_LevelWidth == 20 && g_LevelHeight == 15, "a refused file keeps the size");
        // Equal pointers would not reveal cells overwritten in place. Column 19 of row 14 is cell
        // 14 * 20 + 19 = 299, the last one, and holds 299 % 36 = 11.
        Require(g_Layers[kMainLayer]->GetTile(19, 14) == 299 % 36,
                "a refused file keeps the cells");
    } else {
        Require(g_LevelWidth >= kMinLevelWidth && g_LevelHeight >= kMinLevelHeight,
                "a loaded level is at least one screen");
        for (MapLayer* layer : g_Layers) {
            // Must come before DrawLayer and the use of the main layer below, which both
            // dereference the pointer unchecked.
            CheckLayer(layer);
            DrawLayer(layer);
        }
        const MapLayer& main = *g_Layers[kMainLayer];
        Require(main.GetTile(-1, 0) == 0 && main.GetTile(main.columns, 0) == 0 &&
                    main.GetTile(0, main.rows) == 0,
                "outside the layer is empty");
        ProbeMainLayer(main);
    }
    ClearObjects();
    return 0;
}
