// The object arrays: set-up from the sheets, first-free spawn, clear, update of the
// elements in play only, and release.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/objects/object_pool.h"
#include "game/objects/objects.h"
#include "platform/graphics/surface.h"
#include "tests/support/installed_level.h"
#include "tests/support/temp_folder.h"

namespace {

// A working folder with sheets whose every cell is filled with its own colour, so the
// frames cut from them show where they came from.
class SheetFolder : public ::testing::Test {
  protected:
    // old_ is taken before anything can fail, since gtest runs TearDown even after a failed
    // assertion here. The sheets are saved only after the change of directory, so that relative
    // sheet paths land in the temporary folder.
    void SetUp() override {
        old_ = std::filesystem::current_path();
        ASSERT_FALSE(folder_.Path().empty());
        std::filesystem::create_directory(folder_.File("media"));
        std::filesystem::current_path(folder_.Path());
        for (const PoolDescription& d : g_PoolDescriptions) {
            // Rounds up so that a partly filled last row still gets its pixels: 10 frames in 4
            // columns give (10 + 3) / 4 = 3 rows.
            const int rows = (d.frameCount + d.columns - 1) / d.columns;
            Surface sheet;
            ASSERT_TRUE(sheet.Create(d.frameWidth * d.columns, d.frameHeight * rows));
            for (int y = 0; y < sheet.GetHeight(); ++y) {
                for (int x = 0; x < sheet.GetWidth(); ++x) {
                    sheet.PutPixel(x, y, CellColour(x / d.frameWidth, y / d.frameHeight));
                }
            }
            ASSERT_TRUE(sheet.Save(d.sheetFile));
        }
    }
    // Runs before folder_ is destroyed, so the process has left the folder by then. The working
    // folder is process-wide and would otherwise carry over into later tests.
    void TearDown() override { std::filesystem::current_path(old_); }
    // Distinct 5-6-5 values that survive the trip through a 24-bit BMP.
    static uint32_t CellColour(int column, int row) { return (column + 1) << 11 | (row + 1) << 5; }

    std::filesystem::path old_;
    TempFolder folder_{"brumbix-sheets"};
};

struct SetUpCase {
    PoolKind kind;
    void (*setUp)();
    void (*release)();
};

TEST_F(SheetFolder, SetUpCutsTheGridAndCopiesThePrototype) {
    const SetUpCase cases[] = {
        {kPoolPlayer, SetUpPlayer, ReleasePlayer},
        {kPoolDebris, SetUpDebris, ReleaseDebris},
        {kPoolCrawlers, SetUpCrawlers, ReleaseCrawlers},
        {kPoolWanderers, SetUpWanderers, ReleaseWanderers},
        {kPoolFlyers, SetUpFlyers, ReleaseFlyers},
    };
    for (const SetUpCase& c : cases) {
        const Pool pool = GetPool(c.kind);
        const PoolDescription& d = *pool.description;
        c.setUp();
        const GameObject& prototype = pool.elements[0];
        EXPECT_EQ(prototype.width, d.frameWidth) << d.sheetFile;
        EXPECT_EQ(prototype.height, d.frameHeight) << d.sheetFile;
        EXPECT_EQ(prototype.frameCount, d.frameCount) << d.sheetFile;
        EXPECT_EQ(prototype.flags, AnimSequence | Visible) << d.sheetFile;
        EXPECT_EQ(prototype.ticksPerStep, d.ticksPerStep) << d.sheetFile;
        // Set-up alone puts the player in play; in the other pools the prototype stays free until
        // a spawn takes it.
        EXPECT_EQ(IsInPlay(pool, prototype), c.kind == kPoolPlayer ? 1 : 0) << d.sheetFile;
        for (int i = 0; i < d.frameCount; ++i) {
            ASSERT_NE(prototype.frames[i], nullptr) << d.sheetFile << " frame " << i;
            // Frames are counted along a row first: in a sheet of 4 columns frame 5 is column 1,
            // row 1, coloured 2 << 11 | 2 << 5 = 4160.
            const uint32_t colour = CellColour(i % d.columns, i / d.columns);
            EXPECT_EQ(prototype.frames[i]->GetPixel(1, 1), colour) << d.sheetFile << " " << i;
            // The cell is one flat colour, so the key must equal it whichever pixel it is read
            // from.
            EXPECT_EQ(prototype.frames[i]->GetColourKey(), colour) << d.sheetFile << " " << i;
        }
        for (int s = 0; s < d.sequenceCount; ++s) {
            ASSERT_NE(prototype.sequences[s], nullptr) << d.sheetFile << " sequence " << s;
            // -1 ends a sequence, so it lies one past the entryCount steps; the list of sequences
            // ends with a null in the same way.
            EXPECT_EQ(prototype.sequences[s][d.entryCount], -1) << d.sheetFile;
        }
        EXPECT_EQ(prototype.sequences[d.sequenceCount], nullptr) << d.sheetFile;
        for (int i = 1; i < pool.count; ++i) {
            const GameObject& copy = pool.elements[i];
            EXPECT_EQ(copy.flags, AnimSequence | Visible | CopyOfPrototype) << d.sheetFile;
            // Compares pointers, not pixels: a copy shares the prototype's surfaces, so they must
            // be freed once and not per element.
            EXPECT_EQ(copy.frames[d.frameCount - 1], prototype.frames[d.frameCount - 1]);
            EXPECT_EQ(copy.sequences[0], prototype.sequences[0]);
        }
        c.release();
        c.release();  // as at program exit: nothing is left to free
        for (int i = 0; i < pool.count; ++i) {
            // The copies are checked too, since a shared pointer left in one of them would dangle
            // after the release.
            EXPECT_EQ(pool.elements[i].frames[0], nullptr) << d.sheetFile;
            EXPECT_EQ(pool.elements[i].flags, 0u) << d.sheetFile;
        }
    }
}

TEST_F(SheetFolder, PlayerSetUpFacesLeft) {
    SetUpPlayer();
    EXPECT_EQ(g_Player[0].vars[kPlayerFacing], 4);
    // The player is in play with state 0, so in this pool state 0 does not mark a free slot as it
    // does for flyers.
    EXPECT_EQ(g_Player[0].state, 0);
    ReleasePlayer();
}

// Set up without sheets: the frames stay blank, the sizes and sequences are real.
class Pools : public ::testing::Test {
  protected:
    void SetUp() override {
        SetUpCrawlers();
        SetUpWanderers();
        SetUpFlyers();
        SetUpDebris();
    }
    void TearDown() override {
        ReleaseCrawlers();
        ReleaseWanderers();
        ReleaseFlyers();
        ReleaseDebris();
    }
};

// Asks IsInPlay rather than reading state, because the pools differ in their marker: debris uses
// vars[kDebrisInUse].
int CountInPlay(PoolKind kind) {
    const Pool pool = GetPool(kind);
    int n = 0;
    for (int i = 0; i < pool.count; ++i) {
        n += IsInPlay(pool, pool.elements[i]) != 0 ? 1 : 0;
    }
    return n;
}

TEST_F(Pools, SpawnsFillFromElementZeroAndStopWhenFull) {
    // One spawn more than the 16 elements. Had it overwritten the last one, x there would be 32 *
    // 16 = 512 instead of 480.
    for (int i = 0; i < 17; ++i) {
        SpawnWanderer(32 * i, 64);
    }
    EXPECT_EQ(CountInPlay(kPoolWanderers), 16);
    EXPECT_EQ(g_Wanderers[0].x, 0);
    EXPECT_EQ(g_Wanderers[15].x, 32 * 15) << "the 17th spawn is ignored";

    for (int i = 0; i < 64; ++i) {
        SpawnFlyer(8 * i, 16);
    }
    EXPECT_EQ(CountInPlay(kPoolFlyers), 64);
    EXPECT_EQ(g_Flyers[0].x, 0);
    EXPECT_EQ(g_Flyers[0].state, 1);
    EXPECT_EQ(g_Flyers[63].x, 8 * 63);

    for (int i = 0; i < 65; ++i) {
        SpawnCrawler(i, 0);
    }
    EXPECT_EQ(CountInPlay(kPoolCrawlers), 64);
    EXPECT_EQ(g_Crawlers[63].x, 63);
}

TEST_F(Pools, SpawnReusesTheLowestFreeElement) {
    for (int i = 0; i < 5; ++i) {
        SpawnFlyer(32 * i, 0);
    }
    // The higher slot is freed first: a queue of freed slots would hand out 3 before 1, while a
    // search from element 0 finds 1 first.
    g_Flyers[3].state = 0;  // stomped
    g_Flyers[1].state = 0;
    SpawnFlyer(500, 500);
    EXPECT_EQ(g_Flyers[1].state, 1);
    EXPECT_EQ(g_Flyers[1].x, 500);
    EXPECT_EQ(g_Flyers[3].state, 0);
    SpawnFlyer(600, 600);
    EXPECT_EQ(g_Flyers[3].x, 600);
    // Both holes are refilled before the element after the first five is touched.
    EXPECT_EQ(g_Flyers[5].state, 0);
}

TEST_F(Pools, ClearKeepsEverythingButTheMarkerAndSpawnSetsOnlyItsValues) {
    SpawnWanderer(10, 20);
    // These values differ from what a spawn writes, so the checks below can tell kept from set:
    // direction 2 turns to 0 and walking 0 to 1, while the timer's 17 and the 99 in vars[7]
    // survive.
    g_Wanderers[0].timers[kWandererDecisionTimer] = 17;
    g_Wanderers[0].vars[kWandererDirection] = 2;
    g_Wanderers[0].vars[kWandererWalking] = 0;
    g_Wanderers[0].vars[7] = 99;
    ClearWanderers();
    EXPECT_EQ(g_Wanderers[0].state, 0);
    EXPECT_EQ(g_Wanderers[0].x, 10);
    SpawnWanderer(40, 50);
    EXPECT_EQ(g_Wanderers[0].timers[kWandererDecisionTimer], 17);
    EXPECT_EQ(g_Wanderers[0].vars[7], 99);
    EXPECT_EQ(g_Wanderers[0].vars[kWandererDirection], 0);
    EXPECT_EQ(g_Wanderers[0].vars[kWandererWalking], 1);
    EXPECT_EQ(g_Wanderers[0].x, 40);

    SpawnDebrisPiece(1, 2, 3, 4, 0);
    g_Debris[0].state = 5;
    ClearDebris();
    EXPECT_EQ(g_Debris[0].vars[kDebrisInUse], 0);
    EXPECT_EQ(g_Debris[0].state, 5) << "debris marks its slots in vars[0], not in state";
}

TEST_F(Pools, ElementsOutOfPlayAreNotUpdated) {
    InstalledLevel level({
        "....................",
        "....................",
        "####################",
    });
    SpawnCrawler(64, 32);
    SpawnCrawler(256, 32);
    g_Crawlers[1].state = 0;
    // Made visible on purpose, so that being hidden cannot be what keeps it from moving.
    g_Crawlers[1].Show();
    UpdateCrawlers();
    // The crawler in play goes 2 pixels left, from 64 to 62. This proves that the update moved
    // something, without which the unchanged 256 would mean little.
    EXPECT_EQ(g_Crawlers[0].x, 62);
    EXPECT_EQ(g_Crawlers[1].x, 256);
}

}  // namespace
