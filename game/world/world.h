// Globals of the world: the tile sheet, the three map layers of the level, the
// level size and the wrapping background picture.
#pragma once

#include <cstdint>

#include "game/rules/level_file.h"
#include "game/rules/tile_grid.h"
#include "game/world/background_layer.h"
#include "game/world/camera.h"
#include "game/world/level_loader.h"
#include "game/world/map_layer.h"
#include "game/world/tile_sheet.h"

extern TileSheet* g_TileSheet;           // media/gfx4.bmp; made at start-up
extern MapLayer* g_Layers[kLayerCount];  // owned by the level loader
extern int32_t g_LevelWidth;             // level size in cells, from the level file
extern int32_t g_LevelHeight;
extern BackgroundLayer* g_Background;  // media/gfx6.bmp; made at start-up
