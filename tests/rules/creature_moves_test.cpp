// The creatures' turns on tiny maps: walls and ledges for the Crawler and the
// Wanderer, blocked courses and open choices for the Flyer.
#include "game/rules/creature_moves.h"

#include <gtest/gtest.h>

#include "tests/rules/tiny_map.h"

namespace {

// A ledge on the left and a wall on the right of a floor on row 2.
const TinyMap kLedgeAndWall({"......#", "......#", ".######"});

// A ledge or a wall fixes the direction, whatever the present one is: at the ledge both
// -kCrawlerSpeed and kCrawlerSpeed give kCrawlerSpeed. A plain change of sign would send a Crawler
// that has just turned, and still stands there, back towards the edge.
TEST(CrawlerSpeed, ReversesAtALedgeAndAtAWallAndKeepsOnBetween) {
    const TileGrid main = kLedgeAndWall.Grid();
    const Body atLedge = {16, 32, kCrawlerWidth, kCrawlerHeight};  // left foot over column 0
    EXPECT_EQ(CrawlerSpeed(main, atLedge, -kCrawlerSpeed), kCrawlerSpeed);
    EXPECT_EQ(CrawlerSpeed(main, atLedge, kCrawlerSpeed), kCrawlerSpeed);
    const Body atWall = {128, 32, kCrawlerWidth, kCrawlerHeight};  // right side at column 6
    EXPECT_EQ(CrawlerSpeed(main, atWall, kCrawlerSpeed), -kCrawlerSpeed);
    EXPECT_EQ(CrawlerSpeed(main, atWall, -kCrawlerSpeed), -kCrawlerSpeed);
}

// WandererTurn picks the facing, and WandererSpeed makes a signed speed of it. Both take the
// walking flag last: at 0 the facing stays as it is even at the ledge, and the speed is 0.
TEST(Wanderer, TurnsOnlyWhileWalkingAndMovesByItsDirection) {
    // Cells are 32 pixels, so this floor's top is at 3 * 32 = 96, 64 below the bodies' y of 32;
    // the Crawler's map leaves 32.
    const TinyMap map({"......#", "......#", "......#", ".######"});
    const TileGrid main = map.Grid();
    const Body atLedge = {16, 32, kWandererWidth, kWandererHeight};
    EXPECT_EQ(WandererTurn(main, atLedge, kWandererFacingLeft, 1), kWandererFacingRight);
    EXPECT_EQ(WandererTurn(main, atLedge, kWandererFacingLeft, 0), kWandererFacingLeft);
    const Body atWall = {160, 32, kWandererWidth, kWandererHeight};
    EXPECT_EQ(WandererTurn(main, atWall, kWandererFacingRight, 1), kWandererFacingLeft);
    EXPECT_EQ(WandererSpeed(kWandererFacingLeft, 1), -kWandererSpeed);
    EXPECT_EQ(WandererSpeed(kWandererFacingRight, 1), kWandererSpeed);
    EXPECT_EQ(WandererSpeed(kWandererFacingRight, 0), 0);
}

TEST(TurnFlyer, TurnsAwayFromSolidSidesAndLeavesOpenChoicesToACoin) {
    // newVx and newVy count as a course only when turns is set: without a turn they are 0, 0 and
    // not the present vx, vy. With eitherWay set they hold the positive choice, right or down, and
    // the opposite one is just as open.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int32_t vx, vy;  // flying at
        bool turns, eitherWay;
        int32_t newVx, newVy;
    };
    // The Flyer is the cell in the middle, column 1, row 1.
    const Case cases[] = {
        {"open ahead", {"...", "...", "..."}, kFlyerSpeed, 0, false, false, 0, 0},
        {"wall ahead, both ways open",
         {"...", "..#", "..."},
         kFlyerSpeed,
         0,
         true,
         true,
         0,
         kFlyerSpeed},
        {"wall ahead, ceiling above",
         {".#.", "..#", "..."},
         kFlyerSpeed,
         0,
         true,
         false,
         0,
         kFlyerSpeed},
        {"wall ahead, floor below",
         {"...", "..#", ".#."},
         kFlyerSpeed,
         0,
         true,
         false,
         0,
         -kFlyerSpeed},
        {"ceiling ahead, wall right",
         {".#.", "..#", "..."},
         0,
         -kFlyerSpeed,
         true,
         false,
         -kFlyerSpeed,
         0},
        {"floor ahead, wall left",
         {"...", "#..", ".#."},
         0,
         kFlyerSpeed,
         true,
         false,
         kFlyerSpeed,
         0},
        {"floor ahead, both sides open",
         {"...", "...", ".#."},
         0,
         kFlyerSpeed,
         true,
         true,
         kFlyerSpeed,
         0},
    };
    for (const Case& c : cases) {
        const TinyMap map(c.rows);
        // Pixel 32, 32 is the corner of column 1, row 1. y grows downwards, so a wall ahead with a
        // ceiling above leaves vy = kFlyerSpeed.
        const FlyerTurn turn =
            TurnFlyer(map.Grid(), {32, 32, kFlyerWidth, kFlyerHeight}, c.vx, c.vy);
        EXPECT_EQ(turn.turns, c.turns) << c.name;
        EXPECT_EQ(turn.eitherWay, c.eitherWay) << c.name;
        EXPECT_EQ(turn.vx, c.newVx) << c.name;
        EXPECT_EQ(turn.vy, c.newVy) << c.name;
    }
}

}  // namespace
