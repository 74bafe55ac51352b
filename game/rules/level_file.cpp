// Checks that make a level file safe to load before anything is changed: every size
// the loader will act on is read ahead and bounded, the rest of the file is not read.
#include "game/rules/level_file.h"

#include <cstring>

// Walks a level's header and its layer size pairs through a caller-supplied reader, stepping over
// the cells, and reports the first fault met. FindLevelFileFault does this walk, and the other
// entry points wrap it. FindLevelBytesFault adapts a memory buffer through MemoryFile and
// ReadMemory, while the two bool forms hand out a layout only on a pass. No state is kept between
// calls.
LevelFileFault FindLevelFileFault(uint64_t fileSize, LevelByteReader read, const void* source,
                                  LevelLayout* layout, int* layer) {
    LevelLayout found;
    int at = 0;
    // Captures by reference, so each exit reports the sizes and layer index as they stand at that
    // moment.
    auto fault = [&](LevelFileFault why) {
        if (layout != nullptr) {
            *layout = found;
        }
        if (layer != nullptr) {
            *layer = at;
        }
        return why;
    };
    unsigned char header[kLevelHeaderSize];
    if (read == nullptr || fileSize < kLevelHeaderSize || !read(source, 0, header, sizeof header)) {
        return fault(LevelFileFault::kShortHeader);
    }
    found.width = ReadLevelInt(header);
    found.height = ReadLevelInt(header + 4);
    if (found.width < kMinLevelWidth || found.height < kMinLevelHeight) {
        return fault(LevelFileFault::kBelowOneScreen);
    }
    // Widened before multiplying: width and height have no upper bound yet, and 100000 x 100000
    // would overflow 32 bits.
    int64_t cellCount = static_cast<int64_t>(found.width) * found.height;
    if (cellCount > kMaxLevelCells) {
        return fault(LevelFileFault::kTooManyCells);
    }
    // Each block's sizes must be there; only the last block's cells may be cut short,
    // since a short earlier block would leave the later blocks without their sizes.
    uint64_t offset = kLevelHeaderSize;
    for (at = 0; at < kLayerCount; ++at) {
        unsigned char sizes[kLayerSizeFieldsSize];
        // The subtraction cannot wrap, since the header check left fileSize at 12 or more.
        if (offset > fileSize - kLayerSizeFieldsSize ||
            !read(source, offset, sizes, sizeof sizes)) {
            return fault(LevelFileFault::kShortLayerSizes);
        }
        const int32_t columns = ReadLevelInt(sizes);
        const int32_t rows = ReadLevelInt(sizes + 4);
        // Stored before the range check, so a refused layout still shows the offending sides.
        found.columns[at] = columns;
        found.rows[at] = rows;
        if (columns < 1 || rows < 1 || columns > kMaxLayerSide || rows > kMaxLayerSide) {
            return fault(LevelFileFault::kLayerSide);
        }
        const int64_t layerCells = static_cast<int64_t>(columns) * rows;
        cellCount += layerCells;
        // The total already includes the spawn grid: a 20 x 15 level with a 4000 x 4000 first
        // layer makes 16,000,300 and is refused.
        if (cellCount > kMaxLevelCells) {
            return fault(LevelFileFault::kTooManyCells);
        }
        // A 20 x 15 first layer moves offset from 12 to 12 + 8 + 1200 = 1220.
        offset += kLayerSizeFieldsSize + 4 * static_cast<uint64_t>(layerCells);
    }
    // The loop leaves at one past the last layer.
    at = 0;
    return fault(LevelFileFault::kNone);
}

bool CheckLevelFile(uint64_t fileSize, LevelByteReader read, const void* source,
                    LevelLayout* layout) {
    LevelLayout found;
    if (FindLevelFileFault(fileSize, read, source, &found) != LevelFileFault::kNone) {
        return false;
    }
    if (layout != nullptr) {
        *layout = found;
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
    // Testing offset first keeps the subtraction from wrapping, as offset + count might.
    if (offset > file.size || count > file.size - offset) {
        return false;
    }
    std::memcpy(out, file.bytes + offset, count);
    return true;
}

}  // namespace

LevelFileFault FindLevelBytesFault(const unsigned char* bytes, size_t size, LevelLayout* layout,
                                   int* layer) {
    if (bytes == nullptr) {
        // The null reader ends this as kShortHeader, with both outputs still filled.
        return FindLevelFileFault(0, nullptr, nullptr, layout, layer);
    }
    const MemoryFile file{bytes, size};
    return FindLevelFileFault(size, ReadMemory, &file, layout, layer);
}

bool IsLoadableLevelFile(const unsigned char* bytes, size_t size, LevelLayout* layout) {
    LevelLayout found;
    if (FindLevelBytesFault(bytes, size, &found) != LevelFileFault::kNone) {
        return false;
    }
    if (layout != nullptr) {
        *layout = found;
    }
    return true;
}
