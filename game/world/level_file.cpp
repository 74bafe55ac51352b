// Checks that make a level file safe to load before anything is changed: every size
// the loader will act on is read ahead from the bytes and bounded.
#include "game/world/level_file.h"

bool IsLoadableLevelFile(const unsigned char* bytes, size_t size) {
    if (bytes == nullptr || size < kLevelHeaderSize) {
        return false;
    }
    const int32_t width = ReadLevelInt(bytes);
    const int32_t height = ReadLevelInt(bytes + 4);
    if (width < kMinLevelWidth || height < kMinLevelHeight) {
        return false;
    }
    int64_t cellCount = static_cast<int64_t>(width) * height;
    if (cellCount > kMaxLevelCells) {
        return false;
    }
    // Each block's sizes must be there; only the last block's cells may be cut short,
    // since a short earlier block would leave the later blocks without their sizes.
    uint64_t offset = kLevelHeaderSize;
    for (int layer = 0; layer < 3; ++layer) {
        if (size < kLayerSizeFieldsSize || offset > size - kLayerSizeFieldsSize) {
            return false;
        }
        const int32_t columns = ReadLevelInt(bytes + offset);
        const int32_t rows = ReadLevelInt(bytes + offset + 4);
        if (columns < 1 || rows < 1 || columns > kMaxLayerSide || rows > kMaxLayerSide) {
            return false;
        }
        const int64_t layerCells = static_cast<int64_t>(columns) * rows;
        cellCount += layerCells;
        if (cellCount > kMaxLevelCells) {
            return false;
        }
        offset += kLayerSizeFieldsSize + 4 * static_cast<uint64_t>(layerCells);
    }
    return true;
}
