// The form of a level file and the checks that make one safe to load: the loader
// refuses a file before it changes anything when these checks fail.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kLayerCount = 3;  // back, main, front, in this order in the file
constexpr int kBackLayer = 0;
constexpr int kMainLayer = 1;
constexpr int kFrontLayer = 2;

constexpr int32_t kMinLevelWidth = 20;        // one screen: 640 / 32 cells
constexpr int32_t kMinLevelHeight = 15;       // 480 / 32 cells
constexpr int32_t kMaxLayerSide = 4096;       // cells along either side of a layer
constexpr int64_t kMaxLevelCells = 16000000;  // three layers and the spawn grid together
constexpr size_t kLevelHeaderSize = 12;       // width, height, reserved
constexpr size_t kLayerSizeFieldsSize = 8;    // columns, rows

// The little-endian signed 32-bit integer at bytes.
inline int32_t ReadLevelInt(const unsigned char* bytes) {
    return static_cast<int32_t>(
        static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
        static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

// The sizes of a file that passed the checks: the level size governs the spawn grid,
// each layer block has its own. A refused file's layout holds what was read before
// the fault.
struct LevelLayout {
    int32_t width = 0;
    int32_t height = 0;
    int32_t columns[kLayerCount] = {};
    int32_t rows[kLayerCount] = {};
};

// Why a file cannot be loaded, in the order the checks look.
enum class LevelFileFault {
    kNone,
    kShortHeader,      // under 12 bytes
    kBelowOneScreen,   // W below 20 or H below 15
    kTooManyCells,     // more than 16 million cells, counted as far as the sizes go
    kShortLayerSizes,  // the file ends before a layer's two sizes (layer: which)
    kLayerSide,        // a layer side outside 1 ... 4096 (layer: which)
};

// Copies count bytes from offset of a level file into out; false when they cannot be
// read. The checks ask only for the header and the three layer sizes.
using LevelByteReader = bool (*)(const void* source, uint64_t offset, unsigned char* out,
                                 size_t count);

// True when a file of fileSize bytes holds the header and all three layer sizes, every
// layer side is 1 ... 4096, the level is at least 20 x 15 cells and the layers and
// spawn grid hold no more than 16 million cells together. Layer cells and spawn codes
// may end early. Reads 36 bytes at most, so a file is judged before it is read.
bool CheckLevelFile(uint64_t fileSize, LevelByteReader read, const void* source,
                    LevelLayout* layout);
// The same checks, telling the first fault (layer: the layer being read when it was
// found, 0 before the layers and when there is none); layout is filled as far as the
// file was read.
LevelFileFault FindLevelFileFault(uint64_t fileSize, LevelByteReader read, const void* source,
                                  LevelLayout* layout, int* layer = nullptr);
// FindLevelFileFault on size bytes in memory.
LevelFileFault FindLevelBytesFault(const unsigned char* bytes, size_t size, LevelLayout* layout,
                                   int* layer = nullptr);

// CheckLevelFile on size bytes in memory; the layout is filled when they pass.
bool IsLoadableLevelFile(const unsigned char* bytes, size_t size, LevelLayout* layout = nullptr);
