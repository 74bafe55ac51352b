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

namespace {

// Copies handed to the picture at once.
constexpr size_t kTilesPerBatch = 256;

}  // namespace

bool TileSheet::HasPicture(int tile) const {
    // Tile 0 is the empty cell; values beyond the table have no picture.
    if (tile <= 0 || tile >= tileCount || tile >= static_cast<int>(tileRects.size())) {
        return false;
    }
    // A tile count larger than the picture holds names rectangles past its edge.
    const Rect& source = tileRects[static_cast<size_t>(tile)];
    return source.right <= GetWidth() && source.bottom <= GetHeight();
}

void TileSheet::DrawTiles(Surface* surface, int mode, const NumberedCopy* copies, size_t count) {
    if (surface == nullptr || (mode != kTileDrawKeyed && mode != kTileDrawOpaque)) {
        return;
    }
    NumberedCopy batch[kTilesPerBatch];
    size_t filled = 0;
    auto flush = [&] {
        if (mode == kTileDrawKeyed) {
            DrawKeyedNumbered(surface, tileRects.data(), tileRects.size(), batch, filled);
        } else {
            for (size_t i = 0; i < filled; ++i) {
                DrawOpaque(surface, batch[i].x, batch[i].y,
                           &tileRects[static_cast<size_t>(batch[i].number)]);
            }
        }
        filled = 0;
    };
    for (size_t i = 0; i < count; ++i) {
        if (HasPicture(copies[i].number)) {
            batch[filled++] = copies[i];
            if (filled == kTilesPerBatch) {
                flush();
            }
        }
    }
    flush();
}

void TileSheet::DrawTile(int x, int y, Surface* surface, int mode, int tile) {
    if (surface == nullptr || !HasPicture(tile)) {
        return;
    }
    const Rect& source = tileRects[static_cast<size_t>(tile)];
    if (mode == kTileDrawKeyed) {
        DrawKeyed(surface, x, y, &source);
    } else if (mode == kTileDrawOpaque) {
        DrawOpaque(surface, x, y, &source);
    }
}
