// Checks that make a level file safe to load before anything is changed: every size
// the loader will act on is read ahead and bounded, the rest of the file is not read.
#include "game/world/level_file.h"

#include <cstring>

bool CheckLevelFile(uint64_t fileSize, LevelByteReader read, const void* source,
                    LevelLayout* layout) {
    unsigned char header[kLevelHeaderSize];
    if (read == nullptr || fileSize < kLevelHeaderSize || !read(source, 0, header, sizeof header)) {
        return false;
    }
    const int32_t width = ReadLevelInt(header);
    const int32_t height = ReadLevelInt(header + 4);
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
        unsigned char sizes[kLayerSizeFieldsSize];
        if (offset > fileSize - kLayerSizeFieldsSize ||
            !read(source, offset, sizes, sizeof sizes)) {
            return false;
        }
        const int32_t columns = ReadLevelInt(sizes);
        const int32_t rows = ReadLevelInt(sizes + 4);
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
    if (layout != nullptr) {
        layout->width = width;
        layout->height = height;
    }
    return true;
}

namespace {

struct MemoryFile {
    const unsigned char* bytes;
    size_t size;
};

bool ReadMemory(const void* source, uint64_t offset, unsigned char* out, size_t count) {
    const MemoryFile& file = *static_cast<const MemoryFile*>(source);
    if (offset > file.size || count > file.size - offset) {
        return false;
    }
    std::memcpy(out, file.bytes + offset, count);
    return true;
}

}  // namespace

bool IsLoadableLevelFile(const unsigned char* bytes, size_t size, LevelLayout* layout) {
    if (bytes == nullptr) {
        return false;
    }
    const MemoryFile file{bytes, size};
    return CheckLevelFile(size, ReadMemory, &file, layout);
}
