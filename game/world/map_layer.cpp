// One tile layer of the level and its drawing through the tile sheet.
#include "game/world/map_layer.h"

MapLayer::MapLayer(TileSheet* sheet, Screen*) : tileSheet(sheet) {}

int MapLayer::Load(FILE*) { return 0; }

void MapLayer::Draw(Surface*, int, int) {}

void MapLayer::SetPosition(int32_t x, int32_t y) {
    positionX = x;
    positionY = y;
}

int32_t MapLayer::GetTile(int32_t, int32_t) const { return 0; }
