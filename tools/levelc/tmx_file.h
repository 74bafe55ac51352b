// Tiled maps (.tmx) of the game's levels: orthogonal, 32 x 32 tiles, CSV tile layers
// named back, main, front and spawns, with the tilesets "tiles" (the tile sheet) and
// "spawns" (the spawn codes).
#pragma once

#include <string>

#include "tools/levelc/level.h"

// Reads a .tmx file (tilesets given by source are read relative to it). Throws
// std::runtime_error naming the reason for anything the level file cannot hold:
// missing or unknown layers, other encodings, flipped or rotated tiles, tiles of the
// wrong tileset in a layer.
Level ReadTmx(const std::string& path);

// Writes level as a .tmx; tilesetDir is the folder of tiles.tsx and spawns.tsx as the
// map should refer to it (relative to the written file, e.g. "." or "../media-src/levels").
void WriteTmx(const Level& level, const std::string& path, const std::string& tilesetDir);

// The first global tile ids the written maps use for the two tilesets.
constexpr int kTilesFirstGid = 1;
constexpr int kSpawnsFirstGid = kTilesFirstGid + kSheetTileCount;
