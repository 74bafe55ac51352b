// The largest files levelc reads (Tiled maps and tilesets, level files, input scripts),
// each read whole by the tools' ReadInputFile.
#pragma once

#include <cstdint>

#include "tools/files/input_file.h"

// The largest Tiled map read. A map of a level at the 16 million cell limit, saved by
// Tiled as CSV, takes well under 100 MB; twice that leaves room for Tiled's extras.
constexpr uint64_t kMaxTmxBytes = 200ull * 1024 * 1024;
// The largest tileset read; the game's two take a few kilobytes.
constexpr uint64_t kMaxTsxBytes = 16ull * 1024 * 1024;
// The largest level file read: 36 header bytes and 16 million cells of 4 bytes fit.
constexpr uint64_t kMaxLevelFileBytes = 64ull * 1024 * 1024;
// The largest input script read, as in the game.
constexpr uint64_t kMaxScriptBytes = 64ull * 1024 * 1024;
