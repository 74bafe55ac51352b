// Globals of the world: the tile sheet, the three map layers of the level, the
// level size and the wrapping background picture.
#pragma once

#include <cstdint>

#include "game/world/background_layer.h"
#include "game/world/camera.h"
#include "game/world/level_loader.h"
#include "game/world/map_layer.h"
#include "game/world/tile_sheet.h"

constexpr int kCellSize = 32;   // pixels per cell and per tile side
constexpr int kLayerCount = 3;  // back, main, front
constexpr int kBackLayer = 0;
constexpr int kMainLayer = 1;
constexpr int kFrontLayer = 2;

extern TileSheet* g_TileSheet;           // media/gfx4.bmp; made at start-up
extern MapLayer* g_Layers[kLayerCount];  // owned by the level loader
extern int32_t g_LevelWidth;             // level size in cells, from the level file
extern int32_t g_LevelHeight;
extern BackgroundLayer* g_Background;  // media/gfx6.bmp; made at start-up
