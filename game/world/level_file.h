// The form of a level file and the checks that make one safe to load: the loader
// refuses a file before it changes anything when these checks fail.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t kMinLevelWidth = 20;        // one screen: 640 / 32 cells
constexpr int32_t kMinLevelHeight = 15;       // 480 / 32 cells
constexpr int32_t kMaxLayerSide = 4096;       // cells along either side of a layer
constexpr int64_t kMaxLevelCells = 16000000;  // three layers and the spawn grid together
constexpr size_t kLevelHeaderSize = 12;       // width, height, reserved
constexpr size_t kLayerSizeFieldsSize = 8;    // columns, rows
// No level file that passes the checks has a byte beyond this that the loader reads.
constexpr size_t kMaxLevelFileBytes =
    kLevelHeaderSize + 3 * kLayerSizeFieldsSize + 4 * static_cast<size_t>(kMaxLevelCells);

// The little-endian signed 32-bit integer at bytes.
inline int32_t ReadLevelInt(const unsigned char* bytes) {
    return static_cast<int32_t>(
        static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
        static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

// True when size bytes hold the header and all three layer sizes, every layer side is
// 1 ... 4096, the level is at least 20 x 15 cells and the layers and spawn grid hold
// no more than 16 million cells together. Layer cells and spawn codes may end early.
bool IsLoadableLevelFile(const unsigned char* bytes, size_t size);
