// The tile attributes of the main layer and the eight probe points.
#include "game/objects/probes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/game_object.h"
#include "game/world/world.h"
#include "tests/support/box_object.h"
#include "tests/support/installed_level.h"

namespace {

// Sets cells in small levels and checks which attribute ProbeTile reports at a box's eight points.
// The tests vary the box's place on the 32-pixel grid, its place against the level's edges, the
// presence of a main layer and the tile number. ProbeTile gets no level argument and depends on
// the global g_Layers, so the level must be in place before a probe.
struct ProbeCase {
    const char* name;
    GameObject object;
    int cells[8][2];  // the cell (column, row) each probe point falls in
};

// One Solid cell at a time across the neighbourhood: a point reads Solid exactly when
// it falls in that cell.
TEST(ProbeTile, EachPointLooksUpItsOwnCell) {
    // The points lie just outside the box, so a box on the grid probes its neighbours: at (96,
    // 192) point 0 has y 191, row 5, and point 7 has x 95, column 2. At (100, 200) the same points
    // stay in the box's own row 6 and column 3.
    const ProbeCase cases[] = {
        {"32 x 48 at (100, 200)",
         Box(100, 200, 32, 48),
         {{3, 6}, {4, 6}, {4, 6}, {4, 7}, {4, 7}, {3, 7}, {3, 7}, {3, 6}}},
        {"32 x 48 on the grid at (96, 192)",
         Box(96, 192, 32, 48),
         {{3, 5}, {3, 5}, {4, 6}, {4, 7}, {3, 7}, {3, 7}, {2, 7}, {2, 6}}},
        {"64 x 32 at (64, 64)",
         Box(64, 64, 64, 32),
         {{2, 1}, {3, 1}, {4, 2}, {4, 2}, {3, 3}, {2, 3}, {1, 2}, {1, 2}}},
    };
    InstalledLevel level(EmptyTextLevel(10, 10));
    for (const ProbeCase& c : cases) {
        for (int column = 0; column < 10; ++column) {
            for (int row = 0; row < 10; ++row) {
                level.SetTile(column, row, 7);
                for (int point = 0; point < 8; ++point) {
                    const bool inCell = c.cells[point][0] == column && c.cells[point][1] == row;
                    EXPECT_EQ(ProbeTile(c.object, point), inCell ? Solid : Empty)
                        << c.name << ", point " << point << ", solid cell " << column << "," << row;
                }
                // Cleared again so that at most one cell is Solid; a leftover would fail the
                // points that expect Empty.
                level.SetTile(column, row, 0);
            }
        }
    }
}

// Division towards zero puts -31 to -1 in cell 0, while -32 gives index -1, which reads Empty.
TEST(ProbeTile, PointsJustOutsideTheLevelMeetItsFirstColumnAndRow) {
    InstalledLevel level({
        "#..",
        "#..",
        "...",
    });
    // px = -1 truncates to column 0.
    EXPECT_EQ(ProbeTile(Box(0, 16, 32, 16), 7), Solid);
    EXPECT_EQ(ProbeTile(Box(-30, 0, 32, 16), 7), Solid);  // px = -31
    EXPECT_EQ(ProbeTile(Box(-31, 0, 32, 16), 7), Empty);  // px = -32: column -1
    EXPECT_EQ(ProbeTile(Box(-40, 0, 32, 16), 7), Empty);  // px = -41
    // py = -1 truncates to row 0.
    EXPECT_EQ(ProbeTile(Box(0, 0, 16, 16), 0), Solid);
    EXPECT_EQ(ProbeTile(Box(0, -30, 16, 16), 0), Solid);  // py = -31
    EXPECT_EQ(ProbeTile(Box(0, -31, 16, 16), 0), Empty);  // py = -32
}

TEST(ProbeTile, BeyondTheRightAndBottomEdgesIsEmpty) {
    // With all cells Solid, Empty can only come from outside: 96 / 32 is column 3, one past the
    // last, but 95 / 32 is 2.
    std::vector<std::string> rows(3, "###");
    InstalledLevel level(rows);
    EXPECT_EQ(ProbeTile(Box(64, 0, 32, 32), 2), Empty);  // px = 96
    EXPECT_EQ(ProbeTile(Box(63, 0, 32, 32), 2), Solid);  // px = 95
    EXPECT_EQ(ProbeTile(Box(0, 64, 32, 32), 5), Empty);  // py = 96
    EXPECT_EQ(ProbeTile(Box(0, 63, 32, 32), 5), Solid);
}

TEST(ProbeTile, WithoutAMainLayerEverythingIsEmpty) {
    MapLayer* saved = g_Layers[kMainLayer];
    g_Layers[kMainLayer] = nullptr;
    EXPECT_EQ(ProbeTile(Box(0, 0, 32, 32), 4), Empty);
    // Put back because the pointer is global and would stay null for later tests.
    g_Layers[kMainLayer] = saved;
}

TEST(TileAttributes, TableAndValuesOutsideIt) {
    const int expected[kTileAttributeCount] = {0, 0, 0, 0, 4, 0, 0, 1, 1, 1, 2, 0,
                                               0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0,
                                               0, 0, 3, 3, 0, 0, 3, 0, 0, 1, 1, 0};
    InstalledLevel level({"."});
    const GameObject above = Box(0, 32, 32, 32);  // probe 0 lies in cell (0, 0)
    for (int tile = 0; tile < kTileAttributeCount; ++tile) {
        EXPECT_EQ(g_TileAttributes[tile], expected[tile]) << "tile " << tile;
        level.SetTile(0, 0, tile);
        EXPECT_EQ(ProbeTile(above, 0), expected[tile]) << "tile " << tile;
    }
    // Numbers past either end of the table; 36 is the first beyond its last index, 35.
    for (int tile : {36, 37, 1000, -1, -7}) {
        level.SetTile(0, 0, tile);
        EXPECT_EQ(ProbeTile(above, 0), Empty) << "tile " << tile;
    }
}

}  // namespace
