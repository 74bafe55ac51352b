// The tile sheet's table and copies, and the map layer's loading, lookups and drawing,
// checked pixel by pixel against where every cell must land on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/world/map_layer.h"
#include "game/world/tile_sheet.h"
#include "tests/support/temp_folder.h"
#include "tests/world/world_fixtures.h"

namespace {

constexpr uint16_t kKey = 0x0000;         // the sheet's top-left pixel
constexpr uint16_t kBackground = 0xFFFF;  // no tile pixel has this value (u < 32)

// Every pixel of a fixture tile names its tile and its place in it, so a wrong tile or a
// wrongly cut one shows at once. The diagonal is transparent.
uint16_t TilePixel(int tile, int u, int v) {
    if (tile == 0 || u == v) {
        return kKey;
    }
    return static_cast<uint16_t>(tile << 11 | u << 5 | v);
}

// A sheet of sheetColumns x sheetRows tiles of 32 x 32, numbered in reading order.
class TileSheetTest : public ::testing::Test {
  protected:
    void MakeSheet(int sheetColumnsWanted, int sheetRowsWanted, int count = 0) {
        const std::string file = folder.File("tiles.bmp");
        WriteBmp565(file, 32 * sheetColumnsWanted, 32 * sheetRowsWanted, [&](int x, int y) {
            return TilePixel((y / 32) * sheetColumnsWanted + x / 32, x % 32, y % 32);
        });
        ASSERT_EQ(sheet.Create(&target.screen, file.c_str(), 32, 32, count, 2), 1);
        sheet.SetColourKeyFromTopLeft();
    }

    TempFolder folder{"brumbix-world"};
    MemoryScreen target;
    TileSheet sheet;
};

TEST_F(TileSheetTest, CutsThePictureInReadingOrder) {
    MakeSheet(10, 2);
    EXPECT_EQ(sheet.sheetColumns, 10);
    EXPECT_EQ(sheet.sheetRows, 2);
    ASSERT_EQ(sheet.tileCount, 20);
    ASSERT_EQ(sheet.tileRects.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        const Rect& rect = sheet.tileRects[k];
        EXPECT_EQ(rect.left, 32 * (k % 10)) << k;
        EXPECT_EQ(rect.top, 32 * (k / 10)) << k;
        EXPECT_EQ(rect.right, rect.left + 32) << k;
        EXPECT_EQ(rect.bottom, rect.top + 32) << k;
    }
}

TEST_F(TileSheetTest, TakesAGivenTileCount) {
    MakeSheet(4, 2, 3);
    EXPECT_EQ(sheet.tileCount, 3);
    EXPECT_EQ(sheet.tileRects.size(), 3u);
}

TEST_F(TileSheetTest, FailsWithoutAPicture) {
    EXPECT_EQ(sheet.Create(&target.screen, nullptr, 32, 32, 0, 2), 0);
    EXPECT_EQ(sheet.Create(&target.screen, folder.File("none.bmp").c_str(), 32, 32, 0, 2), 0);
}

// Tile 5 drawn at (x, y) in mode: every screen pixel is the tile's, the background or,
// where the key shows through, as the mode says.
void ExpectTileAt(const MemoryScreen& target, int x, int y, int tile, int mode) {
    for (int sy = 0; sy < 480; ++sy) {
        for (int sx = 0; sx < 640; ++sx) {
            const int u = sx - x;
            const int v = sy - y;
            uint16_t expected = kBackground;
            if (u >= 0 && u < 32 && v >= 0 && v < 32) {
                const uint16_t source = TilePixel(tile, u, v);
                expected = (source == kKey && mode == kTileDrawKeyed) ? kBackground : source;
            }
            ASSERT_EQ(target.At(sx, sy), expected) << "at " << sx << "," << sy;
        }
    }
}

TEST_F(TileSheetTest, DrawsTilesKeyedOrOpaqueAndCutAtTheEdges) {
    MakeSheet(4, 2);
    const struct {
        int x, y, tile, mode;
    } cases[] = {
        {16, 8, 5, kTileDrawKeyed},    {16, 8, 5, kTileDrawOpaque}, {-13, -6, 6, kTileDrawKeyed},
        {620, 470, 7, kTileDrawKeyed}, {0, 0, 1, kTileDrawOpaque},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "tile " << c.tile << " at " << c.x << "," << c.y << " mode " << c.mode);
        target.Fill(kBackground);
        sheet.DrawTile(c.x, c.y, target.back, c.mode, c.tile);
        ExpectTileAt(target, c.x, c.y, c.tile, c.mode);
    }
}

TEST_F(TileSheetTest, DrawsNothingForTileZeroOrTilesOutsideTheTable) {
    MakeSheet(4, 2);
    for (int tile : {0, 8, 9, 1000, -1}) {
        target.Fill(kBackground);
        sheet.DrawTile(40, 40, target.back, kTileDrawOpaque, tile);
        ExpectTileAt(target, -100, -100, 0, kTileDrawOpaque);
    }
    target.Fill(kBackground);
    sheet.DrawTile(640, 100, target.back, kTileDrawOpaque, 3);
    sheet.DrawTile(-32, 100, target.back, kTileDrawOpaque, 3);
    ExpectTileAt(target, -100, -100, 0, kTileDrawOpaque);
}

// A layer block in a stream, as the level loader hands it over: a file of its own,
// whose path storage keeps.
FILE* BlockStream(const std::string& bytes, std::string& storage) {
    static int blocks = 0;
    storage = WriteScratchFile("block" + std::to_string(++blocks) + ".bin", bytes);
    return std::fopen(storage.c_str(), "rb");
}

TEST(MapLayerTest, TakesItsViewFromTheSheetAndTheScreen) {
    MemoryScreen target;
    TileSheet sheet;
    sheet.tileWidth = 32;
    sheet.tileHeight = 32;
    MapLayer layer(&sheet, &target.screen);
    EXPECT_EQ(layer.tileWidth, 32);
    EXPECT_EQ(layer.tileHeight, 32);
    EXPECT_EQ(layer.viewColumns, 20);
    EXPECT_EQ(layer.viewRows, 15);
    EXPECT_EQ(layer.GetPositionX(), 0);
    EXPECT_EQ(layer.GetPositionY(), 0);
    EXPECT_EQ(layer.GetHeightInTiles(), 0);
    layer.SetPosition(-7, 12345);
    EXPECT_EQ(layer.GetPositionX(), -7);
    EXPECT_EQ(layer.GetPositionY(), 12345);
}

TEST(MapLayerTest, LoadsABlockAndReadsZeroOutsideIt) {
    MapLayer layer(nullptr, nullptr);
    std::string storage;
    FILE* file = BlockStream(LevelBytes().Block(3, 2, {1, 2, 3, 4, 5, 6}).Int(99).Bytes(), storage);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(layer.Load(file), 1);
    // The block ends where its sizes say: the next integer is still unread.
    int32_t next = 0;
    EXPECT_EQ(std::fread(&next, 4, 1, file), 1u);
    EXPECT_EQ(next, 99);
    std::fclose(file);

    EXPECT_EQ(layer.GetHeightInTiles(), 2);
    const struct {
        int32_t column, row, tile;
    } lookups[] = {
        {0, 0, 1},
        {2, 0, 3},
        {0, 1, 4},
        {2, 1, 6},  // cell (c, r) at c + 3 r
        {-1, 0, 0},
        {0, -1, 0},
        {3, 0, 0},
        {0, 2, 0},  // just outside each edge
        {-2147483647 - 1, 0, 0},
        {0, 2147483647, 0},
    };
    for (const auto& l : lookups) {
        EXPECT_EQ(layer.GetTile(l.column, l.row), l.tile) << l.column << "," << l.row;
    }
}

TEST(MapLayerTest, AShortBlockLeavesTheRestEmptyAndALaterLoadReplacesAll) {
    MapLayer layer(nullptr, nullptr);
    std::string storage;
    // Two whole cells and half of a third.
    FILE* file = BlockStream(LevelBytes().Block(2, 2, {7, 8, 9}).Truncated(8 + 10), storage);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(layer.Load(file), 1);
    std::fclose(file);
    EXPECT_EQ(layer.GetTile(0, 0), 7);
    EXPECT_EQ(layer.GetTile(1, 0), 8);
    EXPECT_EQ(layer.GetTile(0, 1), 0);
    EXPECT_EQ(layer.GetTile(1, 1), 0);

    file = BlockStream(LevelBytes().Block(1, 1, {5}).Bytes(), storage);
    EXPECT_EQ(layer.Load(file), 1);
    std::fclose(file);
    EXPECT_EQ(layer.GetTile(0, 0), 5);
    EXPECT_EQ(layer.GetTile(1, 0), 0);
    EXPECT_EQ(layer.GetHeightInTiles(), 1);

    EXPECT_EQ(layer.Load(nullptr), 0);
}

TEST(MapLayerTest, RefusesSizesNoLevelHas) {
    for (auto sizes : {std::pair<int32_t, int32_t>{-1, 5}, {5, -1}, {4097, 1}, {1, 1 << 30}}) {
        MapLayer layer(nullptr, nullptr);
        std::string storage;
        FILE* file =
            BlockStream(LevelBytes().Block(sizes.first, sizes.second, {1, 2}).Bytes(), storage);
        EXPECT_EQ(layer.Load(file), 0);
        std::fclose(file);
        EXPECT_EQ(layer.GetHeightInTiles(), 0);
        EXPECT_EQ(layer.GetTile(0, 0), 0);
    }
}

// The view of a layer: for a screen pixel, the cell that must show there and the
// pixel of its tile, or nothing.
struct ViewCase {
    const char* name;
    int32_t columns, rows;
    int32_t x, y;
    int mode;
    int wrap;
};

int32_t FloorDiv(int32_t a, int32_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

class MapLayerDrawTest : public TileSheetTest, public ::testing::WithParamInterface<ViewCase> {};

// Distinct neighbours, an empty cell now and then, and values past the sheet's 8 tiles.
int32_t CellValue(int32_t column, int32_t row) {
    const int32_t value = (column * 3 + row * 5) % 11;
    return value == 10 ? 0 : value;  // 8 and 9 lie outside the table and draw nothing
}

TEST_P(MapLayerDrawTest, PutsEveryCellWhereTheCameraSaysAndNothingElse) {
    const ViewCase& c = GetParam();
    MakeSheet(4, 2);
    MapLayer layer(&sheet, &target.screen);
    LevelBytes block;
    block.Int(c.columns).Int(c.rows);
    for (int32_t r = 0; r < c.rows; ++r) {
        for (int32_t col = 0; col < c.columns; ++col) {
            block.Int(CellValue(col, r));
        }
    }
    std::string storage;
    FILE* file = BlockStream(block.Bytes(), storage);
    ASSERT_EQ(layer.Load(file), 1);
    std::fclose(file);
    layer.SetPosition(c.x, c.y);
    target.Fill(kBackground);
    layer.Draw(target.back, c.mode, c.wrap);

    const int32_t firstColumn = c.x / 32;
    const int32_t firstRow = c.y / 32;
    const int32_t offsetX = c.x % 32;
    const int32_t offsetY = c.y % 32;
    // Which cell the k-th column (i-th row) of the view shows: counted on from the first,
    // and with wrap on started again at 0 when it reaches the layer's end.
    auto viewIndex = [](int32_t first, int32_t step, int32_t count, int wrap) {
        const int32_t index = first + step;
        if (!wrap || index < count) {
            return index < count ? index : -1;
        }
        return first < count ? index % count : step % count;
    };
    for (int sy = 0; sy < 480; ++sy) {
        for (int sx = 0; sx < 640; ++sx) {
            const int32_t k = FloorDiv(sx + offsetX, 32);
            const int32_t i = FloorDiv(sy + offsetY, 32);
            const int u = (sx + offsetX) - 32 * k;
            const int v = (sy + offsetY) - 32 * i;
            uint16_t expected = kBackground;
            if (k >= 0 && k <= 20 && i >= 0 && i <= 15) {
                const int32_t column = viewIndex(firstColumn, k, c.columns, c.wrap);
                const int32_t row = viewIndex(firstRow, i, c.rows, c.wrap);
                if (column >= 0 && row >= 0) {
                    const int32_t tile = CellValue(column, row);
                    if (tile >= 1 && tile < 8) {
                        const uint16_t source = TilePixel(tile, u, v);
                        expected =
                            (source == kKey && c.mode == kTileDrawKeyed) ? kBackground : source;
                    }
                }
            }
            ASSERT_EQ(target.At(sx, sy), expected) << "at " << sx << "," << sy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, MapLayerDrawTest,
    ::testing::Values(ViewCase{"LargeAtOrigin", 25, 20, 0, 0, kTileDrawKeyed, 0},
                      ViewCase{"LargeAtSubTileOffset", 25, 20, 45, 70, kTileDrawKeyed, 0},
                      ViewCase{"LargeOpaque", 25, 20, 45, 70, kTileDrawOpaque, 0},
                      ViewCase{"ScreenSizedAtOrigin", 20, 15, 0, 0, kTileDrawKeyed, 0},
                      ViewCase{"ScreenSizedShifted", 20, 15, 16, 0, kTileDrawOpaque, 0},
                      ViewCase{"NearTheLayersEnd", 25, 20, 170, 161, kTileDrawKeyed, 0},
                      ViewCase{"SmallerThanTheView", 5, 4, 0, 0, kTileDrawOpaque, 0},
                      ViewCase{"AboveAndLeftOfTheLayer", 25, 20, -40, -33, kTileDrawKeyed, 0},
                      ViewCase{"Wrapped", 3, 2, 45, 70, kTileDrawKeyed, 1},
                      ViewCase{"WrappedFarOut", 3, 2, 230, 100, kTileDrawOpaque, 1}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

// The two edge facts of a screen-sized layer, stated directly.
TEST_F(TileSheetTest, AScreenSizedLayerFillsTheScreenAndShiftedLeavesTheRightEdge) {
    MakeSheet(4, 2);
    MapLayer layer(&sheet, &target.screen);
    LevelBytes block;
    block.Int(20).Int(15);
    for (int n = 0; n < 20 * 15; ++n) {
        block.Int(1 + n % 7);
    }
    std::string storage;
    FILE* file = BlockStream(block.Bytes(), storage);
    ASSERT_EQ(layer.Load(file), 1);
    std::fclose(file);

    target.Fill(kBackground);
    layer.Draw(target.back, kTileDrawOpaque, 0);
    int background = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            background += target.At(x, y) == kBackground;
        }
    }
    EXPECT_EQ(background, 0);

    layer.SetPosition(16, 0);
    target.Fill(kBackground);
    layer.Draw(target.back, kTileDrawOpaque, 0);
    for (int y = 0; y < 480; ++y) {
        EXPECT_NE(target.At(623, y), kBackground) << y;
        for (int x = 624; x < 640; ++x) {
            ASSERT_EQ(target.At(x, y), kBackground) << x << "," << y;
        }
    }
}

}  // namespace
