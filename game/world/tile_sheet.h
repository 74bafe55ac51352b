// The picture of all tiles, cut into numbered 32 x 32 tiles in reading order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/surface.h"

class Screen;

class TileSheet : public Surface {
  public:
    // Loads the picture and builds the tile table; tileCount 0 takes as many tiles as
    // the picture holds. 1 on success, 0 on failure.
    int Create(Screen* screen, const char* fileName, int tileWidth, int tileHeight, int tileCount,
               int placement);
    // Draws tile number tile with its top-left corner at (x, y) of surface; mode 100 with
    // the colour key, 0 opaque. Tile 0 and tiles outside the table draw nothing.
    void DrawTile(int x, int y, Surface* surface, int mode, int tile);

    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t tileCount = 0;
    int32_t sheetColumns = 0;
    int32_t sheetRows = 0;
    std::vector<Rect> tileRects;
};
