// The picture of all tiles, cut into numbered 32 x 32 tiles in reading order.
#pragma once

#include <cstddef>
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
    // DrawTile for each copy in order (copy.number the tile), in one call to the
    // picture: a layer's visible tiles at once.
    void DrawTiles(Surface* surface, int mode, const NumberedCopy* copies, size_t count);

    // True for a tile number with a picture: not 0, inside the table and the picture.
    bool HasPicture(int tile) const;

    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t tileCount = 0;
    int32_t sheetColumns = 0;
    int32_t sheetRows = 0;
    std::vector<Rect> tileRects;
};
