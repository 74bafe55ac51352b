// The player's move on tiny maps: the jump's arc, walls, the exit, signs, hazards and
// falling out, and the KeyStates the held keys give.
#include "game/rules/player_move.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/rules/tiny_map.h"

namespace {

PlayerKeys Keys(int32_t left, int32_t right, int32_t up) {
    PlayerKeys keys;
    keys.left = left;
    keys.right = right;
    keys.up = up;
    return keys;
}

// A player standing on the floor of row 5 in column 0, two updates after its spawn:
// each update at rest lands it from the one pixel that gravity moved it down.
PlayerState StandingOnRowFive(const TileGrid& main) {
    PlayerState player = PlayerAtSpawn(0, 3);
    MovePlayer(main, player, PlayerKeys{});
    MovePlayer(main, player, PlayerKeys{});
    return player;
}

TEST(PlayerMove, AJumpRisesSixtySixPixelsAndLandsWhereItStarted) {
    const TinyMap map({"...", "...", "...", "...", "...", "###"});
    PlayerState player = StandingOnRowFive(map.Grid());
    ASSERT_EQ(player.y, 112);  // feet on the floor's top at 160
    ASSERT_EQ(player.motion, Standing);
    const int32_t ground = player.y;
    int32_t top = ground;
    int jumps = 0;
    // Up held from the first update: only its press jumps.
    for (int update = 0; update < 40; ++update) {
        const PlayerEvents events = MovePlayer(
            map.Grid(), player, Keys(kStateUp, kStateUp, update == 0 ? kStatePressed : kStateHeld));
        jumps += events.jumped ? 1 : 0;
        top = std::min(top, player.y);
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(ground - top, 66);
    EXPECT_EQ(player.y, ground);
    EXPECT_EQ(player.motion, Standing);
}

TEST(PlayerMove, LeftWinsAndAWalkStopsOnlyWhenItsReleaseIsSeen) {
    const TinyMap map({"....", "....", "....", "....", "....", "####"});
    PlayerState player = StandingOnRowFive(map.Grid());
    player.x = 32;
    PlayerEvents events =
        MovePlayer(map.Grid(), player, Keys(kStatePressed, kStatePressed, kStateUp));
    EXPECT_EQ(events.walk, -1);
    EXPECT_EQ(player.vx, -kWalkSpeed);
    EXPECT_EQ(player.x, 32 - kWalkSpeed);
    // Both keys up: the walk goes on until a release is seen.
    events = MovePlayer(map.Grid(), player, Keys(kStateUp, kStateUp, kStateUp));
    EXPECT_EQ(events.walk, 0);
    EXPECT_EQ(player.vx, -kWalkSpeed);
    MovePlayer(map.Grid(), player, Keys(kStateReleased, kStateUp, kStateUp));
    EXPECT_EQ(player.vx, 0);
    EXPECT_EQ(player.motion, Standing);
}

TEST(PlayerMove, AWallStopsTheWalkAndTheExitCountsOnlyInTheDirectionOfMotion) {
    const TinyMap map({"...#", "...#", "...#", "...E", "...E", "####"});
    PlayerState player = StandingOnRowFive(map.Grid());
    player.x = 64;  // right edge against the door column
    EXPECT_FALSE(MovePlayer(map.Grid(), player, PlayerKeys{}).exit);
    const PlayerEvents walking =
        MovePlayer(map.Grid(), player, Keys(kStateUp, kStatePressed, kStateUp));
    EXPECT_TRUE(walking.exit);

    const TinyMap wall({"...#", "...#", "...#", "...#", "...#", "####"});
    player = StandingOnRowFive(wall.Grid());
    player.x = 64;
    const PlayerEvents blocked =
        MovePlayer(wall.Grid(), player, Keys(kStateUp, kStatePressed, kStateUp));
    EXPECT_FALSE(blocked.exit);
    EXPECT_EQ(player.vx, 0);
    EXPECT_EQ(player.x, 64);
}

TEST(PlayerMove, TheFirstProbeOnASignOrAHazardDecides) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool sign;
        bool hurt;
    };
    // The player stands in column 1 on row 5's floor, its sides in columns 0 and 2.
    const Case cases[] = {
        {"a sign beside", {"...", "...", "...", "...", "S..", "###"}, true, false},
        {"a hazard beside", {"...", "...", "...", "...", "..^", "###"}, false, true},
        // Point 2 (right, top) on the sign comes before point 6 (left, bottom).
        {"a sign before a hazard", {"...", "...", "...", "..S", "^..", "###"}, true, false},
        {"a hazard before a sign", {"...", "...", "...", "..^", "S..", "###"}, false, true},
        {"neither", {"...", "...", "...", "...", "...", "###"}, false, false},
    };
    for (const Case& c : cases) {
        const TinyMap map(c.rows);
        PlayerState player = PlayerAtSpawn(1, 3);
        player.y = 112;
        const PlayerEvents events = MovePlayer(map.Grid(), player, PlayerKeys{});
        EXPECT_EQ(events.sign, c.sign) << c.name;
        EXPECT_EQ(events.hurt, c.hurt) << c.name;
    }
}

TEST(PlayerMove, FallsOutBelowTheBottomOfTheLayer) {
    const TinyMap map({"...", "...", "..."});  // 96 pixels high, no floor
    PlayerState player = PlayerAtSpawn(0, 0);
    int updates = 0;
    bool fellOut = false;
    while (!fellOut && updates < 100) {
        fellOut = MovePlayer(map.Grid(), player, PlayerKeys{}).fellOut;
        ++updates;
    }
    EXPECT_TRUE(fellOut);
    EXPECT_GT(player.y - player.vy, 96);  // tested before this update's step
    EXPECT_EQ(player.motion, Falling);
    EXPECT_EQ(player.vy, kFallSpeedLimit);
}

TEST(PlayerMove, TheContactPointIsAfterTheTilesAndBeforeTheStep) {
    const TinyMap map({"...", "...", "...", "...", "...", "###"});
    PlayerState player = PlayerAtSpawn(0, 3);
    player.y = 113;  // one pixel into the floor: the landing snaps it back
    player.vy = 1;
    const PlayerEvents events = MovePlayer(map.Grid(), player, PlayerKeys{});
    EXPECT_EQ(events.contactY, 111);
    EXPECT_EQ(player.y, 112);
}

TEST(KeyStates, FollowTheHeldKeysFromOneUpdateToTheNext) {
    struct Case {
        bool now, before;
        int32_t state;
    };
    const Case cases[] = {
        {false, false, kStateUp},
        {true, false, kStatePressed},
        {true, true, kStateHeld},
        {false, true, kStateReleased},
    };
    for (const Case& c : cases) {
        HeldKeys now;
        HeldKeys before;
        now.right = c.now;
        before.right = c.before;
        const PlayerKeys keys = KeyStatesOf(now, before);
        EXPECT_EQ(keys.right, c.state) << c.now << " after " << c.before;
        EXPECT_EQ(keys.left, kStateUp);
        EXPECT_EQ(keys.up, kStateUp);
    }
}

}  // namespace
