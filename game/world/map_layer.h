// One tile layer of the level: a grid of tile values drawn from the tile sheet at
// the camera position.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/rules/tile_grid.h"

class Screen;
class Surface;
class TileSheet;

constexpr int kTileDrawKeyed = 100;
constexpr int kTileDrawOpaque = 0;

class MapLayer {
  public:
    MapLayer(TileSheet* tileSheet, Screen* screen);
    virtual ~MapLayer() = default;

    // Reads one layer block (columns, rows, then every cell) from the open file.
    virtual int Load(FILE* file);
    virtual void Draw(Surface* surface, int mode, int wrap);
    virtual void SetPosition(int32_t x, int32_t y);
    virtual int32_t GetPositionX() const { return positionX; }
    virtual int32_t GetPositionY() const { return positionY; }
    // 0 outside the layer.
    virtual int32_t GetTile(int32_t column, int32_t row) const;
    virtual int32_t GetHeightInTiles() const { return rows; }
    // The cells as the rules read them.
    TileGrid Grid() const { return {cells.data(), columns, rows}; }

    int32_t positionX = 0;
    int32_t positionY = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t viewLeft = 0;
    int32_t viewTop = 0;
    int32_t viewColumns = 0;
    int32_t viewRows = 0;
    std::vector<int32_t> cells;
    TileSheet* tileSheet = nullptr;
};
