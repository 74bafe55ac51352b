// Level files for fixtures.
#include "tests/support/fixture_levels.h"

#include <cstdint>

// Builds level files in memory for fixtures, from flat cell lists or from rows of text. A drawing
// goes through ParseTextLevel, which turns its characters into tile and spawn numbers, and those
// lists go to MakeLevelFile, which writes them out as 32-bit little-endian numbers. Both sides
// keep cells row by row, so a cell sits at column + row * width.
std::string MakeLevelFile(int width, int height, const std::vector<int>& back,
                          const std::vector<int>& main, const std::vector<int>& front,
                          const std::vector<int>& spawns) {
    std::string bytes;
    const auto put = [&bytes](int32_t value) {
        // The shifts work on the unsigned value, lowest byte first: 26 becomes the bytes 1A 00 00
        // 00, and a negative cell keeps its two's complement bytes.
        const uint32_t u = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((u >> shift) & 0xFF);
        }
    };
    const auto putCells = [&put, width, height](const std::vector<int>& cells) {
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        for (size_t i = 0; i < count; ++i) {
            // Exactly width * height numbers are written whatever the list holds: a short list is
            // padded with zeros, a long one is cut off.
            put(i < cells.size() ? cells[i] : 0);
        }
    };
    put(width);
    put(height);
    put(0);
    // Each layer repeats the size before its cells, the spawn grid does not. A 2 x 1 level takes
    // 12 + 3 * (8 + 8) + 8 = 68 bytes.
    for (const std::vector<int>* layer : {&back, &main, &front}) {
        put(width);
        put(height);
        putCells(*layer);
    }
    putCells(spawns);
    return bytes;
}

std::vector<std::string> EmptyTextLevel(int width, int height) {
    return std::vector<std::string>(static_cast<size_t>(height), std::string(width, '.'));
}

TextLevel ParseTextLevel(const std::vector<std::string>& rows) {
    TextLevel level;
    level.height = static_cast<int>(rows.size());
    // The first row sets the width, so surplus characters in longer rows are dropped; no rows at
    // all give a 0 x 0 level.
    level.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    level.main.assign(static_cast<size_t>(level.width * level.height), 0);
    level.spawns.assign(level.main.size(), 0);
    for (int row = 0; row < level.height; ++row) {
        for (int column = 0; column < level.width; ++column) {
            const char c = column < static_cast<int>(rows[row].size()) ? rows[row][column] : '.';
            int tile = 0;
            int spawn = 0;
            switch (c) {
                case '#':
                    tile = 7;
                    break;
                case 'E':
                    tile = 10;
                    break;
                case 'H':
                    tile = 26;
                    break;
                case 'S':
                    tile = 4;
                    break;
                case 'P':
                    spawn = 1;
                    break;
                case 'F':
                    spawn = 2;
                    break;
                case 'W':
                    spawn = 3;
                    break;
                case 'C':
                    spawn = 4;
                    break;
                default:
                    break;
            }
            level.main[static_cast<size_t>(column + row * level.width)] = tile;
            level.spawns[static_cast<size_t>(column + row * level.width)] = spawn;
        }
    }
    return level;
}

std::string TextLevelFile(const std::vector<std::string>& rows) {
    const TextLevel level = ParseTextLevel(rows);
    return MakeLevelFile(level.width, level.height, {}, level.main, {}, level.spawns);
}
