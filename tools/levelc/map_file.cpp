// The level file reader checks each size against the bytes it has before it reserves
// room, so a few bytes can never make it allocate gigabytes.
#include "tools/levelc/map_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

const char* const kLayerNames[kLayerCount] = {"back", "main", "front"};

namespace {

// Walks once through the bytes, four at a time. It keeps only a reference, so the string must
// outlive it.
class Reader {
  public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    bool CanRead() const { return pos_ + 4 <= bytes_.size(); }
    // Does not check the end; callers ask CanRead first.
    int32_t Next() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            // Without the unsigned char cast a byte from 0x80 up could be sign-extended and
            // overwrite the higher bytes. Bytes 2C 01 00 00 give 300.
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        }
        pos_ += 4;
        return static_cast<int32_t>(v);
    }
    int32_t Require(const char* what) {
        if (!CanRead()) {
            throw std::runtime_error(std::string("file too short for its ") + what);
        }
        return Next();
    }
    // Reads up to count values into cells; the rest stay 0. Returns whether all were there.
    bool Fill(std::vector<int32_t>& cells) {
        bool all = true;
        for (int32_t& cell : cells) {
            // One to three bytes left over do not make a value, so that cell counts as missing.
            if (!CanRead()) {
                all = false;
                break;
            }
            cell = Next();
        }
        return all;
    }

  private:
    const std::string& bytes_;
    size_t pos_ = 0;
};

// Three header integers and two sizes for each of three layers: 9 * 4 = 36.
constexpr size_t kHeaderBytes = 36;  // the level's header and the three layer sizes

void PutInt(std::string& out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

}  // namespace

// Tile values and spawn codes are taken as they are; CheckLevelRules judges them. When this
// throws, complete is left untouched.
Level ParseMap(const std::string& bytes, bool* complete) {
    Reader in(bytes);
    Level level;
    level.width = in.Require("header");
    level.height = in.Require("header");
    level.reserved = in.Require("header");
    if (level.width < kMinLevelWidth || level.height < kMinLevelHeight) {
        throw std::runtime_error("level is " + std::to_string(level.width) + " x " +
                                 std::to_string(level.height) +
                                 " cells, smaller than one screen (20 x 15)");
    }
    int64_t total = static_cast<int64_t>(level.width) * level.height;  // the spawn grid
    if (total > kMaxTotalCells) {
        throw std::runtime_error("more than 16 million cells in total");
    }
    bool all = true;
    for (int i = 0; i < kLayerCount; ++i) {
        TileLayer& layer = level.layers[i];
        const std::string name = std::string(kLayerNames[i]) + " layer size";
        layer.columns = in.Require(name.c_str());
        layer.rows = in.Require(name.c_str());
        if (layer.columns < 1 || layer.rows < 1 || layer.columns > kMaxLayerSide ||
            layer.rows > kMaxLayerSide) {
            throw std::runtime_error(
                std::string(kLayerNames[i]) + " layer is " + std::to_string(layer.columns) + " x " +
                std::to_string(layer.rows) + " cells; each side must be 1 to 4096");
        }
        // The running total already holds the spawn grid and the earlier layers, and is tested
        // before assign reserves memory for this one.
        total += static_cast<int64_t>(layer.columns) * layer.rows;
        if (total > kMaxTotalCells) {
            throw std::runtime_error("more than 16 million cells in total");
        }
        layer.cells.assign(static_cast<size_t>(layer.columns) * layer.rows, 0);
        // Fill stands first so && cannot skip it, and one short block keeps all false. After a
        // short back or main layer the next size cannot be read and Require throws, so only the
        // front layer or the spawn grid can end early.
        all = in.Fill(layer.cells) && all;
    }
    level.spawns.assign(static_cast<size_t>(level.width) * level.height, 0);
    all = in.Fill(level.spawns) && all;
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
    // Same order as ParseMap reads. Cells carry no count of their own, so each layer must hold
    // exactly columns * rows of them, or everything after it shifts.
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
    // Closing flushes what is still buffered, so the test below also sees a late write error,
    // besides a failed open or write. An existing file is emptied on opening, so its old content
    // is lost even if writing then fails.
    out.close();
    if (!out) {
        throw std::runtime_error(std::string("cannot write the file (") + std::strerror(errno) +
                                 ")");
    }
}
