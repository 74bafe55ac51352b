// The level loader: file names, the three layers, the spawn walk column by column,
// short blocks, and malformed files refused before anything changes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/world/level_loader_fixture.h"

namespace {

// The number goes into the name as it is, unpadded and with its sign, so -1 names a file of its
// own rather than being refused here.
TEST(LevelFileNameTest, NamesTheFileByTheLevelNumber) {
    EXPECT_STREQ(LevelFileName(0), "media/lvl0.map");
    EXPECT_STREQ(LevelFileName(3), "media/lvl3.map");
    EXPECT_STREQ(LevelFileName(12), "media/lvl12.map");
    EXPECT_STREQ(LevelFileName(-1), "media/lvl-1.map");
}

TEST_F(LevelLoaderTest, OpensMediaLevelFilesFromTheCurrentFolder) {
    char previous[4096];
    // LoadLevel's names are relative, so the test has to move into its folder, and must know the
    // way back for the tests that follow in this process.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    folder.Write("media/lvl12.map", Level(21, 15).Bytes());
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    // Both results are only stored until the old folder is current again: an assertion that failed
    // in between would return with the process still in a folder about to be removed.
    const int missing = LoadLevel(3, SpawnFromCode);
    const int found = LoadLevel(12, SpawnFromCode);
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(g_LevelWidth, 21);
}

TEST_F(LevelLoaderTest, LoadsTheSizeAndTheThreeLayersInFileOrder) {
    ASSERT_EQ(Load(Level(20, 15, {}, -123456).Int(77).Bytes()), 1);  // reserved and tail ignored
    EXPECT_EQ(g_LevelWidth, 20);
    EXPECT_EQ(g_LevelHeight, 15);
    for (MapLayer* layer : g_Layers) {
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->columns, 20);
        EXPECT_EQ(layer->GetHeightInTiles(), 15);
        EXPECT_EQ(layer->GetPositionX(), 0);
        EXPECT_EQ(layer->GetPositionY(), 0);
    }
    EXPECT_EQ(g_Layers[kBackLayer]->GetTile(4, 4), 7);
    EXPECT_EQ(g_Layers[kFrontLayer]->GetTile(4, 4), 9);
    EXPECT_EQ(g_Layers[kMainLayer]->GetTile(0, 0), 1);
    // Level numbers the main cells from 1, row by row: column 3 of row 2 is element 43 and holds
    // 44, and the last of the 300 cells holds 300.
    EXPECT_EQ(g_Layers[kMainLayer]->GetTile(3, 2), 3 + 2 * 20 + 1);
    EXPECT_EQ(g_Layers[kMainLayer]->GetTile(19, 14), 300);
    EXPECT_EQ(CountInPlay(g_Flyers, kFlyerCount), 0);
}

TEST_F(LevelLoaderTest, ASecondLevelReplacesEveryLayer) {
    ASSERT_EQ(Load(Level(30, 20).Bytes()), 1);
    // Scrolled away from the start, so that the position of 0 checked below can only come from the
    // second load.
    g_Layers[kMainLayer]->SetPosition(64, 32);
    // Layers of their own sizes, smaller than the level.
    LevelBytes second;
    second.Int(25).Int(16).Int(0);
    second.Block(2, 1, {5, 6}).Block(3, 2, {1, 2, 3, 4, 5, 6}).Block(1, 1, {8});
    // The spawn grid has the level's size, 25 x 16, whatever the sizes of the layers before it.
    second.Zeros(25 * 16);
    ASSERT_EQ(Load(second.Bytes()), 1);
    EXPECT_EQ(g_LevelWidth, 25);
    EXPECT_EQ(g_LevelHeight, 16);
    EXPECT_EQ(g_Layers[kBackLayer]->columns, 2);
    EXPECT_EQ(g_Layers[kMainLayer]->columns, 3);
    EXPECT_EQ(g_Layers[kMainLayer]->GetTile(2, 1), 6);
    // Column 3 is outside this layer of three columns and reads as 0; a bare index of 3 would give
    // the first cell of the next row, 4.
    EXPECT_EQ(g_Layers[kMainLayer]->GetTile(3, 0), 0);
    EXPECT_EQ(g_Layers[kMainLayer]->GetPositionX(), 0);
    EXPECT_EQ(g_Layers[kFrontLayer]->GetTile(0, 0), 8);
}

TEST_F(LevelLoaderTest, TheLastPlayerCodeInColumnOrderPlacesThePlayer) {
    std::vector<int32_t> spawns(20 * 15, 0);
    // This is element 182 and the next one element 25, so a walk row by row would end here. Column
    // by column, the code in column 5 comes last: x is 5 * 32, and y is 16 below the top of row 1.
    SetSpawn(spawns, 20, 2, 9, 1);
    SetSpawn(spawns, 20, 5, 1, 1);  // earlier in the file, later in column order
    ASSERT_EQ(Load(Level(20, 15, spawns).Bytes()), 1);
    EXPECT_EQ(g_Player[0].x, 160);
    EXPECT_EQ(g_Player[0].y, 48);
}

TEST_F(LevelLoaderTest, WithoutAPlayerCodeThePlayerStaysWhereItWasReset) {
    ResetPlayer();
    // Read back after the reset instead of written as numbers, so the test holds for whatever
    // start ResetPlayer gives.
    const int32_t x = g_Player[0].x;
    const int32_t y = g_Player[0].y;
    ASSERT_EQ(Load(Level(20, 15).Bytes()), 1);
    EXPECT_EQ(g_Player[0].x, x);
    EXPECT_EQ(g_Player[0].y, y);
}

TEST_F(LevelLoaderTest, FlyersFillTheirPoolInColumnOrder) {
    // 70 Flyer codes: column by column, top to bottom, over the first rows of a 30 x 15 grid.
    std::vector<int32_t> spawns(30 * 15, 0);
    std::vector<std::pair<int32_t, int32_t>> order;
    for (int32_t column = 0; column < 30 && order.size() < 70; ++column) {
        // Rows 0, 3, 6, 9 and 12 give five codes a column, so the 70 codes fill columns 0 to 13.
        for (int32_t row = 0; row < 15 && order.size() < 70; row += 3) {
            SetSpawn(spawns, 30, column, row, 2);
            order.push_back({column, row});
        }
    }
    ASSERT_EQ(order.size(), 70u);
    ASSERT_EQ(Load(Level(30, 15, spawns).Bytes()), 1);
    // The pool can be full only if kFlyerCount is at most 70, so stopping here on a mismatch also
    // keeps the index into order below within its list.
    ASSERT_EQ(CountInPlay(g_Flyers, kFlyerCount), kFlyerCount);
    for (int n = 0; n < kFlyerCount; ++n) {
        EXPECT_EQ(g_Flyers[n].x, 32 * order[static_cast<size_t>(n)].first) << n;
        EXPECT_EQ(g_Flyers[n].y, 32 * order[static_cast<size_t>(n)].second) << n;
    }
}

TEST_F(LevelLoaderTest, EachCreatureCodeSpawnsItsKindAndOtherCodesNothing) {
    std::vector<int32_t> spawns(20 * 15, 0);
    SetSpawn(spawns, 20, 3, 4, 3);
    SetSpawn(spawns, 20, 7, 2, 4);
    SetSpawn(spawns, 20, 8, 8, 2);
    int32_t column = 10;
    // Just outside the creature codes 2 to 4, and far from them on both sides. The smallest int is
    // written as a difference because 2147483648 does not fit an int. Anything these codes spawned
    // would raise one of the counts below above 1.
    for (int32_t code : {0, 5, -1, 100, -2147483647 - 1}) {
        SetSpawn(spawns, 20, column++, 10, code);
    }
    ASSERT_EQ(Load(Level(20, 15, spawns).Bytes()), 1);
    EXPECT_EQ(CountInPlay(g_Wanderers, kWandererCount), 1);
    EXPECT_EQ(g_Wanderers[0].x, 96);
    EXPECT_EQ(g_Wanderers[0].y, 128);
    EXPECT_EQ(CountInPlay(g_Crawlers, kCrawlerCount), 1);
    EXPECT_EQ(g_Crawlers[0].x, 224);
    EXPECT_EQ(g_Crawlers[0].y, 64);
    EXPECT_EQ(CountInPlay(g_Flyers, kFlyerCount), 1);
    EXPECT_EQ(g_Flyers[0].x, 256);
    EXPECT_EQ(g_Flyers[0].y, 256);
}

TEST_F(LevelLoaderTest, ShortBlocksAndSpawnGridsLoadWithEmptyCells) {
    std::vector<int32_t> spawns(20 * 15, 0);
    SetSpawn(spawns, 20, 0, 1, 2);   // element 20: inside the part that is kept
    SetSpawn(spawns, 20, 1, 1, 2);   // element 21: only half of it is there
    SetSpawn(spawns, 20, 0, 14, 2);  // element 280: cut off
    const std::string whole = Level(20, 15, spawns).Bytes();
    // 12 bytes of header, then three blocks of 8 bytes of sizes and 300 cells of 4 bytes: the grid
    // starts at byte 3636.
    const size_t spawnStart = 12 + 3 * (8 + 4 * 300);

    // The grid cut after element 20 and half of element 21: a code not wholly in the
    // file is not read.
    ASSERT_EQ(Load(whole.substr(0, spawnStart + 4 * 21 + 2)), 1);
    EXPECT_EQ(CountInPlay(g_Flyers, kFlyerCount), 1);
    EXPECT_EQ(g_Flyers[0].x, 0);
    EXPECT_EQ(g_Flyers[0].y, 32);

    // The front block cut after 10 cells: no grid at all.
    ClearFlyers();
    // Taking off 4 * 290 bytes before the grid leaves 10 of the front block's 300 cells. The layer
    // still gets its full declared height, and the cells that are not in the file read as 0.
    ASSERT_EQ(Load(whole.substr(0, spawnStart - 4 * 290)), 1);
    EXPECT_EQ(g_Layers[kFrontLayer]->GetHeightInTiles(), 15);
    EXPECT_EQ(g_Layers[kFrontLayer]->GetTile(9, 0), 9);
    EXPECT_EQ(g_Layers[kFrontLayer]->GetTile(10, 0), 0);
    EXPECT_EQ(g_Layers[kFrontLayer]->GetTile(19, 14), 0);
    EXPECT_EQ(g_Layers[kMainLayer]->GetTile(19, 14), 300);
    EXPECT_EQ(CountInPlay(g_Flyers, kFlyerCount), 0);

    // Only the front block's sizes.
    ASSERT_EQ(Load(whole.substr(0, spawnStart - 4 * 300)), 1);
    EXPECT_EQ(g_Layers[kFrontLayer]->GetTile(0, 0), 0);
}

// Works on its own copy, so the caller's level stays intact and calls can be nested to change two
// fields. Four bytes replace four, which keeps every later offset valid.
std::string WithInt(std::string bytes, size_t offset, int32_t value) {
    const std::string replacement = LevelBytes().Int(value).Bytes();
    return bytes.replace(offset, 4, replacement);
}

TEST_F(LevelLoaderTest, RefusesMalformedFilesAndChangesNothing) {
    const std::string good = Level(20, 15).Bytes();
    // Blocks start at bytes 12, 1220 and 2428, each with its columns at +0, its rows at +4 and its
    // cells from +8.
    const size_t block0 = 12;
    const size_t block1 = block0 + 8 + 4 * 300;
    const size_t block2 = block1 + 8 + 4 * 300;
    // A level whose layer sizes add up past the cell limit, each side within 4096; the
    // big block comes last, where a short block is allowed.
    LevelBytes tooManyCells;
    tooManyCells.Int(20).Int(15).Int(0);
    tooManyCells.Block(1, 1, {5}).Block(1, 1, {5}).Block(4096, 4096, {});
    // The cuts each end before the sizes of all three blocks are there, which a level cannot do
    // without. The rest break a limit: a level of at least 20 x 15, layer sides from 1 to 4096,
    // and the total of cells. Kept to 32 bits, 2147483647 squared is 1, so the grid's cells must
    // be counted in a wider type to be refused.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"empty", ""},
        {"half a header", good.substr(0, 7)},
        {"header only", good.substr(0, 12)},
        {"back block sizes cut", good.substr(0, block0 + 6)},
        {"back block cut, no main sizes", good.substr(0, block1)},
        {"main block cut, no front sizes", good.substr(0, block1 + 100)},
        {"front block sizes cut", good.substr(0, block2 + 4)},
        {"width 19", WithInt(good, 0, 19)},
        {"height 14", WithInt(good, 4, 14)},
        {"negative width", WithInt(good, 0, -20)},
        {"zero columns", WithInt(good, block0, 0)},
        {"zero rows", WithInt(good, block1 + 4, 0)},
        {"negative rows", WithInt(good, block2 + 4, -1)},
        {"4097 columns", WithInt(good, block1, 4097)},
        {"huge rows", WithInt(good, block0 + 4, 2147483647)},
        {"too many cells in the layers", tooManyCells.Bytes()},
        {"too many cells in the grid", WithInt(WithInt(good, 0, 2147483647), 4, 2147483647)},
        {"4096 x 4096 level", WithInt(WithInt(good, 0, 4096), 4, 4096)},
    };

    std::vector<int32_t> spawns(20 * 15, 0);
    SetSpawn(spawns, 20, 1, 1, 1);
    SetSpawn(spawns, 20, 2, 2, 2);
    ASSERT_EQ(Load(Level(20, 15, spawns).Bytes()), 1);
    // The pointers are kept, not just the contents: a refused file must leave the very same layers
    // in place.
    MapLayer* const layers[kLayerCount] = {g_Layers[0], g_Layers[1], g_Layers[2]};
    // No cell of a grid has negative coordinates, so a player placed again from a spawn code would
    // show.
    g_Player[0].PlaceAt(-5, -6);

    // The world is not loaded again between the files, so a change made by one of them also fails
    // the cases after it; the first name reported is the one to look at. Each file is tried from
    // disk and from memory, as both ways in must refuse it.
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(Load(file.bytes), 0);
        EXPECT_EQ(LoadLevelFromMemory(reinterpret_cast<const unsigned char*>(file.bytes.data()),
                                      file.bytes.size(), SpawnFromCode),
                  0);
        for (int slot = 0; slot < kLayerCount; ++slot) {
            EXPECT_EQ(g_Layers[slot], layers[slot]);
        }
        EXPECT_EQ(g_Layers[kMainLayer]->GetTile(19, 14), 300);
        EXPECT_EQ(g_LevelWidth, 20);
        EXPECT_EQ(g_LevelHeight, 15);
        EXPECT_EQ(g_Player[0].x, -5);
        EXPECT_EQ(g_Player[0].y, -6);
        EXPECT_EQ(CountInPlay(g_Flyers, kFlyerCount), 1);
    }
    // A file that cannot be opened and a null name give the same 0 as a malformed one, and also
    // leave the layers alone.
    EXPECT_EQ(LoadLevelFile(folder.File("missing.map").c_str(), SpawnFromCode), 0);
    EXPECT_EQ(LoadLevelFile(nullptr, SpawnFromCode), 0);
    EXPECT_EQ(g_Layers[kMainLayer], layers[kMainLayer]);
}

TEST(LevelFileCheckTest, AcceptsTheSmallestAndLargestLevels) {
    const std::string smallest = Level(20, 15).Bytes();
    EXPECT_TRUE(IsLoadableLevelFile(reinterpret_cast<const unsigned char*>(smallest.data()),
                                    smallest.size()));
    // Just within the cell limit: 4 x (2000 x 2000) cells; only the sizes need to be there.
    LevelBytes largest;
    // Three layers and the grid of 4,000,000 cells each make 16,000,000. The last block's cells
    // and the whole grid are left out, which is allowed at the end of a file.
    largest.Int(2000).Int(2000).Int(0);
    largest.Block(2000, 2000, {}).Zeros(2000 * 2000).Block(2000, 2000, {}).Zeros(2000 * 2000);
    largest.Block(2000, 2000, {});
    const std::string bytes = largest.Bytes();
    EXPECT_TRUE(
        IsLoadableLevelFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    LevelBytes over;
    // One more row in the level adds 2000 cells to the grid alone, 16,002,000 in all, and that is
    // already refused: the grid counts towards the limit like the layers, even when the file does
    // not hold it.
    over.Int(2000).Int(2001).Int(0);
    over.Block(2000, 2000, {}).Zeros(2000 * 2000).Block(2000, 2000, {}).Zeros(2000 * 2000);
    over.Block(2000, 2000, {});
    const std::string overBytes = over.Bytes();
    EXPECT_FALSE(IsLoadableLevelFile(reinterpret_cast<const unsigned char*>(overBytes.data()),
                                     overBytes.size()));
}

}  // namespace
