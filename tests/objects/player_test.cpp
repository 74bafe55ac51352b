// The player's update on tiny levels held in memory, without a window: the order of
// the sign and hazard probes, hurts and death, and the camera near the borders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/objects.h"
#include "game/shell/shell.h"
#include "tests/support/installed_level.h"

namespace {

// The player, the debris, the sign flag and the level number are globals shared by all tests, so
// the fixture sets them up before each test and releases the player and debris after it. It
// installs no level: a test that runs UpdatePlayer has to hold an InstalledLevel of its own.
class Player : public ::testing::Test {
  protected:
    void SetUp() override {
        SetUpPlayer();
        SetUpDebris();
        ResetPlayer();
        ClearDebris();
        g_SignVisible = 0;
        g_Level = 0;
    }
    void TearDown() override {
        ReleasePlayer();
        ReleaseDebris();
    }
    // Returns a reference, so tests can write the player's fields directly to arrange a situation.
    static GameObject& P() { return g_Player[0]; }
    // Spawned without protection, standing still in the air.
    static void Place(int32_t x, int32_t y) {
        SpawnPlayer(x, y);
        // This has to follow SpawnPlayer, which sets the protection to 90. With that left on, a
        // hurt would cost no life.
        P().timers[kPlayerProtection] = 0;
    }
};

// Sums the in-use flags, which gives a count as long as each flag is 0 or 1.
int PiecesInPlay() {
    int n = 0;
    for (const GameObject& piece : g_Debris) {
        n += piece.vars[kDebrisInUse];
    }
    return n;
}

// Cells are given as column and row. The fields sign and lives hold the values expected after a
// single update.
struct SignCase {
    const char* name;
    std::vector<std::pair<int, int>> signs;    // cells
    std::vector<std::pair<int, int>> hazards;  // cells
    int sign;
    int lives;
};

// The player at (100, 416): probe 0 meets cell (3, 12), 1 (4, 12), 2 (4, 13),
// 3 (4, 14), 4 (4, 14), 5 (3, 14), 6 (3, 14), 7 (3, 13).
TEST_F(Player, TheFirstProbeMeetingASignOrAHazardDecides) {
    const SignCase cases[] = {
        {"sign at 3, hazard at 1", {{4, 14}}, {{4, 12}}, 0, 2},
        {"sign at 0, hazard at 2", {{3, 12}}, {{4, 13}}, 1, 3},
        {"sign at 7 only", {{3, 13}}, {}, 1, 3},
        {"hazard at 6 only", {}, {{3, 14}}, 0, 2},
        {"neither", {}, {}, 0, 3},
    };
    for (const SignCase& c : cases) {
        // Each case gets a new empty level, so tiles set for one case do not reach the next.
        InstalledLevel level(std::vector<std::string>(20, std::string(20, '.')));
        for (auto cell : c.signs) {
            level.SetTile(cell.first, cell.second, 4);
        }
        for (auto cell : c.hazards) {
            level.SetTile(cell.first, cell.second, 26);
        }
        ResetPlayer();
        Place(100, 416);
        // Starts from the opposite of the expected value, so the check passes only if the update
        // really writes the flag.
        g_SignVisible = 1 - c.sign;
        int32_t result = STATE_PLAY;
        UpdatePlayer(result);
        EXPECT_EQ(g_SignVisible, c.sign) << c.name;
        EXPECT_EQ(P().vars[kPlayerLives], c.lives) << c.name;
        EXPECT_EQ(result, STATE_PLAY) << c.name;
    }
}

TEST_F(Player, HurtCostsALifeUnlessProtectedAndKillsWithoutLives) {
    InstalledLevel level(std::vector<std::string>(15, std::string(20, '.')));
    Place(100, 100);
    P().timers[kPlayerProtection] = 5;
    HurtPlayer();
    EXPECT_EQ(P().vars[kPlayerLives], 3);
    // A hurt under protection does not renew the timer either: it stays at 5 and does not jump to
    // 60.
    EXPECT_EQ(P().timers[kPlayerProtection], 5);

    P().timers[kPlayerProtection] = 0;
    HurtPlayer();
    EXPECT_EQ(P().vars[kPlayerLives], 2);
    EXPECT_EQ(P().timers[kPlayerProtection], 60);

    // With 0 lives the next unprotected hurt kills instead of counting below zero.
    P().vars[kPlayerLives] = 0;
    P().timers[kPlayerProtection] = 0;
    HurtPlayer();
    EXPECT_EQ(P().vars[kPlayerDead], 1);
    EXPECT_EQ(P().timers[kPlayerDeathTimer], 90);
    EXPECT_EQ(P().flags & Visible, 0u);
    EXPECT_EQ(PiecesInPlay(), 10);
    HurtPlayer();  // again in the same update: already dead, no second burst
    EXPECT_EQ(PiecesInPlay(), 10);
    EXPECT_EQ(P().timers[kPlayerDeathTimer], 90);

    // The death timer runs out, then the level ends with its number unchanged.
    int32_t result = STATE_PLAY;
    // These updates take the timer from 90 to 0 without changing the result. The level ends in one
    // more update, the 91st.
    for (int i = 0; i < 90; ++i) {
        UpdatePlayer(result);
        EXPECT_EQ(result, STATE_PLAY);
    }
    EXPECT_EQ(P().timers[kPlayerDeathTimer], 0);
    UpdatePlayer(result);
    EXPECT_EQ(result, STATE_LEVEL_INTRO);
    EXPECT_EQ(g_Level, 0);
}

// The camera values are those expected after one update from the given position.
struct CameraCase {
    int32_t x, y;  // the player's position before the update
    int32_t cameraX, cameraY;
};

// The camera is x - 336 and y - 264, so (1000, 500) gives (664, 236). The upper limits are the
// level size less the view: 3200 - 640 = 2560 and 960 - 480 = 480. At (336, 264) it still rests at
// 0, and one pixel further it begins to move.
TEST_F(Player, CameraTrailsByHalfTheSizeAndIsClampedAtTheBorders) {
    // 100 x 30 cells; the player floats (no floor), so it moves 1 down each update.
    InstalledLevel level(std::vector<std::string>(30, std::string(100, '.')));
    const CameraCase cases[] = {
        {1000, 500, 664, 236}, {100, 100, 0, 0}, {3150, 900, 2560, 480},
        {336, 264, 0, 0},      {337, 265, 1, 1},
    };
    for (const CameraCase& c : cases) {
        ResetPlayer();
        Place(c.x, c.y);
        int32_t result = STATE_PLAY;
        UpdatePlayer(result);
        // x is read from the back layer and y from the main layer, so the one update must have
        // positioned both.
        EXPECT_EQ(g_Layers[kBackLayer]->GetPositionX(), c.cameraX) << c.x << "," << c.y;
        EXPECT_EQ(g_Layers[kMainLayer]->GetPositionY(), c.cameraY) << c.x << "," << c.y;
        EXPECT_EQ(P().y, c.y + 1) << "the move comes after the camera";
    }
}

TEST_F(Player, ResetAndSpawnSetTheStartValues) {
    // Values unlike the start values are written first, so that the checks below show what
    // ResetPlayer sets and what it leaves alone.
    P().vars[kPlayerDead] = 1;
    P().vars[kPlayerFacing] = 0;
    P().vx = 4;
    P().vy = 7;
    P().state = Falling;
    P().Hide();
    P().timers[kPlayerDeathTimer] = 12;
    ResetPlayer();
    EXPECT_EQ(P().vars[kPlayerDead], 0);
    EXPECT_EQ(P().vars[kPlayerFacing], 4);
    EXPECT_EQ(P().vx, 0);
    EXPECT_EQ(P().vy, 0);
    EXPECT_EQ(P().x, 0);
    EXPECT_EQ(P().state, Standing);
    EXPECT_NE(P().flags & Visible, 0u);
    EXPECT_EQ(P().timers[kPlayerDeathTimer], 12) << "left as it was";
    SpawnPlayer(64, 80);
    EXPECT_EQ(P().x, 64);
    EXPECT_EQ(P().y, 80);
    EXPECT_EQ(P().vars[kPlayerLives], 3);
    EXPECT_EQ(P().timers[kPlayerProtection], 90);
}

}  // namespace
