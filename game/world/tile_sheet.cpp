// The tile sheet: the picture of all tiles and the table of where each tile lies in it.
#include "game/world/tile_sheet.h"

#include <new>

#include "game/world/world.h"
#include "platform/display/screen.h"

TileSheet* g_TileSheet = nullptr;

int TileSheet::Create(Screen* screen, const char* fileName, int width, int height, int count,
                      int /*placement*/) {
    // Everything lives in system memory here, so the placement has nothing to choose.
    if (fileName == nullptr || width <= 0 || height <= 0 || count < 0) {
        return 0;
    }
    const PixelFormat format = screen != nullptr ? screen->GetFrontFormat() : kFormat565;
    if (!LoadBmp(fileName, format)) {
        return 0;
    }
    tileWidth = width;
    tileHeight = height;
    sheetColumns = GetWidth() / tileWidth;
    sheetRows = GetHeight() / tileHeight;
    tileCount = count != 0 ? count : sheetColumns * sheetRows;

    // Tiles run in reading order: a tile that would cross the right edge starts the
    // next row of the sheet.
    try {
        tileRects.assign(static_cast<size_t>(tileCount), Rect{});
    } catch (const std::bad_alloc&) {
        tileRects.clear();
        tileCount = 0;
        return 0;
    }
    int left = 0;
    int top = 0;
    for (Rect& rect : tileRects) {
        if (left > GetWidth() - tileWidth) {
            left = 0;
            top += tileHeight;
        }
        rect = Rect{left, top, left + tileWidth, top + tileHeight};
        left += tileWidth;
    }
    return 1;
}

void TileSheet::DrawTile(int x, int y, Surface* surface, int mode, int tile) {
    // Tile 0 is the empty cell; values beyond the table have no picture.
    if (surface == nullptr || tile <= 0 || tile >= tileCount ||
        tile >= static_cast<int>(tileRects.size())) {
        return;
    }
    const Rect& source = tileRects[static_cast<size_t>(tile)];
    // A tile count larger than the picture holds names rectangles past its edge.
    if (source.right > GetWidth() || source.bottom > GetHeight()) {
        return;
    }
    if (mode == kTileDrawKeyed) {
        DrawKeyed(surface, x, y, &source);
    } else if (mode == kTileDrawOpaque) {
        DrawOpaque(surface, x, y, &source);
    }
}
