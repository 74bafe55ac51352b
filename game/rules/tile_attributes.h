// What each tile of the main layer is to the objects: empty, solid, the exit, a hazard
// or a sign. Tiles outside the table are Empty.
#pragma once

#include <cstdint>

enum TileAttribute : int32_t { Empty = 0, Solid = 1, Exit = 2, Hazard = 3, Sign = 4 };

constexpr int kTileAttributeCount = 36;  // main-layer tiles 0 ... 35
extern const TileAttribute g_TileAttributes[kTileAttributeCount];

// The attribute of a main-layer tile value; values outside 0 ... 35 read as Empty.
TileAttribute AttributeOf(int32_t tile);
