// One tile layer of the level: its cells, read from the level file, and its drawing
// through the tile sheet from the camera position.
#include "game/world/map_layer.h"

#include <new>

#include "game/rules/level_file.h"
#include "game/world/tile_sheet.h"
#include "platform/display/screen.h"

MapLayer::MapLayer(TileSheet* sheet, Screen* screen) : tileSheet(sheet) {
    if (sheet != nullptr) {
        tileWidth = sheet->tileWidth;
        tileHeight = sheet->tileHeight;
    }
    if (screen != nullptr && tileWidth > 0 && tileHeight > 0) {
        viewColumns = screen->GetWidth() / tileWidth;
        viewRows = screen->GetHeight() / tileHeight;
    }
}

namespace {

// Tiles handed to the sheet at once: a 640 x 480 view of 32 x 32 tiles shows 357.
constexpr size_t kTilesPerDraw = 512;

bool ReadInt(FILE* file, int32_t& value) {
    unsigned char bytes[4];
    if (std::fread(bytes, sizeof bytes, 1, file) != 1) {
        return false;
    }
    value = ReadLevelInt(bytes);
    return true;
}

}  // namespace

int MapLayer::Load(FILE* file) {
    if (file == nullptr) {
        return 0;
    }
    cells.clear();
    columns = 0;
    rows = 0;
    int32_t width = 0;
    int32_t height = 0;
    if (!ReadInt(file, width) || !ReadInt(file, height)) {
        return 0;
    }
    // A size the level file may not have is treated like cells that cannot be had.
    if (width < 0 || height < 0 || width > kMaxLayerSide || height > kMaxLayerSide) {
        return 0;
    }
    try {
        cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    columns = width;
    rows = height;
    // The cells in one read, decoded in place; a block that ends early leaves the rest
    // of its cells empty, a cell cut in two included.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(cells.data());
    const size_t got = std::fread(bytes, 1, cells.size() * sizeof(int32_t), file);
    const size_t whole = got / sizeof(int32_t);
    for (size_t n = 0; n < whole; ++n) {
        cells[n] = ReadLevelInt(bytes + n * sizeof(int32_t));
    }
    if (whole < cells.size()) {
        cells[whole] = 0;
    }
    return 1;
}

void MapLayer::Draw(Surface* surface, int mode, int wrap) {
    if (surface == nullptr || tileSheet == nullptr || tileWidth <= 0 || tileHeight <= 0 ||
        columns <= 0 || rows <= 0) {
        return;
    }
    const int32_t firstColumn = positionX / tileWidth;
    const int32_t offsetX = positionX % tileWidth;
    const int32_t firstRow = positionY / tileHeight;
    const int32_t offsetY = positionY % tileHeight;

    // The visible tiles go to the sheet in batches, in the order they are drawn.
    NumberedCopy batch[kTilesPerDraw];
    size_t filled = 0;
    auto add = [&](int32_t x, int32_t y, int32_t tile) {
        batch[filled++] = NumberedCopy{x, y, tile};
        if (filled == kTilesPerDraw) {
            tileSheet->DrawTiles(surface, mode, batch, filled);
            filled = 0;
        }
    };
    // One row and one column more than fit in the view, so that the partial tiles at
    // the edges are covered; the sheet's clipping cuts them.
    int32_t row = firstRow;
    for (int32_t i = 0; i <= viewRows; ++i, ++row) {
        if (row >= rows) {
            if (!wrap) {
                break;
            }
            row = 0;
        }
        const int32_t y = viewTop + i * tileHeight - offsetY;
        int32_t column = firstColumn;
        for (int32_t k = 0; k <= viewColumns; ++k, ++column) {
            if (column >= columns) {
                if (!wrap) {
                    break;
                }
                column = 0;
            }
            if (column < 0 || row < 0) {
                continue;
            }
            const int32_t tile = cells[static_cast<size_t>(column + row * columns)];
            if (tile != 0) {
                add(viewLeft + k * tileWidth - offsetX, y, tile);
            }
        }
    }
    tileSheet->DrawTiles(surface, mode, batch, filled);
}

void MapLayer::SetPosition(int32_t x, int32_t y) {
    positionX = x;
    positionY = y;
}

int32_t MapLayer::GetTile(int32_t column, int32_t row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) {
        return 0;
    }
    return cells[static_cast<size_t>(column + row * columns)];
}
