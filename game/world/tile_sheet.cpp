// The tile sheet: the picture of all tiles and the table of where each tile lies.
#include "game/world/tile_sheet.h"

#include "game/world/world.h"

TileSheet* g_TileSheet = nullptr;

int TileSheet::Create(Screen*, const char*, int, int, int, int) { return 0; }

void TileSheet::DrawTile(int, int, Surface*, int, int) {}
