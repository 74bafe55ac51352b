// The level file reader: the game's own checks (game/rules/level_file.h) judge the
// sizes against the bytes there are before any room is reserved, so a few bytes can
// never make it allocate gigabytes; then the cells are read as the game reads them.
#include "tools/levelc/map_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

// The index is the slot in Level::layers and the place of the block in the level file. ReadTmx
// looks layer names up here, so reordering the names would swap layers.
const char* const kLayerNames[kLayerCount] = {"back", "main", "front"};

namespace {

// Reads the values from offset on into cells, as many as there are; the rest stay 0.
// Returns whether all were there and moves offset past the block.
bool Fill(const std::string& bytes, size_t& offset, std::vector<int32_t>& cells) {
    // The comparison comes first because the subtraction is unsigned and would wrap once offset
    // has passed the end. Ten bytes left make 2 cells; the odd 2 bytes are dropped.
    const size_t there = offset < bytes.size() ? (bytes.size() - offset) / 4 : 0;
    const size_t count = std::min(there, cells.size());
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < count; ++i) {
        cells[i] = ReadLevelInt(data + offset + 4 * i);
    }
    // Moves by the full block even when it was cut short, so the next call starts past the end and
    // reads nothing instead of taking leftover bytes for its own cells.
    offset += 4 * cells.size();
    return count == cells.size();
}

// The reason the game refuses the file, as levelc tells it.
[[noreturn]] void Refuse(LevelFileFault fault, const LevelLayout& layout, int layer) {
    // The clamp keeps the lookup inside the array for whatever index comes with a fault that
    // concerns no layer; such messages do not use the name.
    const std::string name = kLayerNames[layer < kLayerCount ? layer : 0];
    switch (fault) {
        case LevelFileFault::kShortHeader:
            throw std::runtime_error("file too short for its header");
        case LevelFileFault::kBelowOneScreen:
            throw std::runtime_error("level is " + std::to_string(layout.width) + " x " +
                                     std::to_string(layout.height) +
                                     " cells, smaller than one screen (20 x 15)");
        case LevelFileFault::kTooManyCells:
            throw std::runtime_error("more than 16 million cells in total");
        case LevelFileFault::kShortLayerSizes:
            throw std::runtime_error("file too short for its " + name + " layer size");
        case LevelFileFault::kLayerSide:
            throw std::runtime_error(name + " layer is " + std::to_string(layout.columns[layer]) +
                                     " x " + std::to_string(layout.rows[layer]) +
                                     " cells; each side must be 1 to 4096");
        case LevelFileFault::kNone:
            break;
    }
    throw std::logic_error("a level file refused without a fault");
}

constexpr size_t kHeaderBytes = kLevelHeaderSize + kLayerCount * kLayerSizeFieldsSize;

// Appends the lowest byte first whatever the host's byte order. The unsigned copy makes the shifts
// well defined for negative values: -2 becomes FE FF FF FF.
void PutInt(std::string& out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

}  // namespace

Level ParseMap(const std::string& bytes, bool* complete) {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    LevelLayout layout;
    int faultLayer = 0;
    // Must come before the reads and assigns below: they use the layout's sizes and the header
    // bytes without testing them again.
    const LevelFileFault fault = FindLevelBytesFault(data, bytes.size(), &layout, &faultLayer);
    if (fault != LevelFileFault::kNone) {
        Refuse(fault, layout, faultLayer);
    }
    Level level;
    level.width = layout.width;
    level.height = layout.height;
    level.reserved = ReadLevelInt(data + 8);
    size_t offset = kLevelHeaderSize;
    bool all = true;
    for (int i = 0; i < kLayerCount; ++i) {
        TileLayer& layer = level.layers[i];
        layer.columns = layout.columns[i];
        layer.rows = layout.rows[i];
        // The two size fields stand directly before the layer's cells. Their values are already in
        // layout, so they are only stepped over.
        offset += kLayerSizeFieldsSize;
        layer.cells.assign(static_cast<size_t>(layer.columns) * layer.rows, 0);
        // Fill stands left of && so that it runs, and moves offset, even after an earlier block
        // came up short.
        all = Fill(bytes, offset, layer.cells) && all;
    }
    level.spawns.assign(static_cast<size_t>(level.width) * level.height, 0);
    all = Fill(bytes, offset, level.spawns) && all;
    if (complete != nullptr) {
        *complete = all;
    }
    return level;
}

std::string WriteMap(const Level& level) {
    std::string out;
    size_t cells = level.spawns.size();
    for (const TileLayer& layer : level.layers) {
        cells += layer.cells.size();
    }
    out.reserve(kHeaderBytes + 4 * cells);
    PutInt(out, level.width);
    PutInt(out, level.height);
    PutInt(out, level.reserved);
    // The order here mirrors ParseMap. Only the cells in the vector are written, so each layer
    // must hold columns x rows of them, or a reader takes the next block from the wrong place.
    for (const TileLayer& layer : level.layers) {
        PutInt(out, layer.columns);
        PutInt(out, layer.rows);
        for (int32_t cell : layer.cells) {
            PutInt(out, cell);
        }
    }
    for (int32_t code : level.spawns) {
        PutInt(out, code);
    }
    return out;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a failure that shows only then, such as a full disk, is still
    // seen by the test below.
    out.close();
    if (!out) {
        throw std::runtime_error(std::string("cannot write the file (") + std::strerror(errno) +
                                 ")");
    }
}
