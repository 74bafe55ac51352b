// Reading and writing the game's level file (.map): little-endian 32-bit integers, header,
// three layer blocks, spawn grid.
#pragma once

#include <string>

#include "tools/levelc/level.h"

// Parses a level file. Every size is checked before anything is allocated; what the game
// refuses (too short for its header or layer sizes, a layer side below 1 or above 4096,
// W below 20 or H below 15, more than 16 million cells) throws std::runtime_error with
// the reason. Layer blocks or a spawn grid that end early are kept, filled with 0, as the
// game loads them; `complete` tells whether the file held every cell.
Level ParseMap(const std::string& bytes, bool* complete = nullptr);

// The file bytes of a level: 36 + 16 W H bytes when the layers have the level's size.
std::string WriteMap(const Level& level);

void WriteFileBytes(const std::string& path, const std::string& bytes);
