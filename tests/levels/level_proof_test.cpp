// levelc's proof that no reachable place is a trap, and its report of the fastest way,
// on small levels drawn as text.
#include "tools/levelc/level_proof.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levelc/level_report.h"

namespace {

// A level from rows of text: '#' ground, '^' spikes, 'E' the exit, 'P' the player's
// spawn cell, '.' nothing. All rows have the same length.
Level LevelFromRows(const std::vector<std::string>& rows) {
    Level level;
    level.height = static_cast<int>(rows.size());
    level.width = static_cast<int>(rows[0].size());
    for (TileLayer& layer : level.layers) {
        layer.columns = level.width;
        layer.rows = level.height;
        layer.cells.assign(static_cast<size_t>(level.width) * level.height, 0);
    }
    level.spawns.assign(static_cast<size_t>(level.width) * level.height, 0);
    for (int r = 0; r < level.height; ++r) {
        for (int c = 0; c < level.width; ++c) {
            const char ch = rows[r][c];
            const size_t i = static_cast<size_t>(c + r * level.width);
            level.layers[kMainLayer].cells[i] = ch == '#' ? 7 : ch == '^' ? 26 : ch == 'E' ? 10 : 0;
            level.spawns[i] = ch == 'P' ? kSpawnPlayer : 0;
        }
    }
    return level;
}

// Ground at row 12, a pit whose floor lies `depth` rows lower in columns 8 and 9 (with
// spikes on its floor when asked), walls at both ends.
Level PitLevel(int depth, bool spikes = false) {
    std::vector<std::string> rows(16, "#..................#");
    rows[9] = "#.P...............E#";
    rows[10] = "#.................E#";
    for (int r = 11; r < 16; ++r) {
        rows[r] = "####################";
    }
    for (int r = 11; r < 11 + depth; ++r) {
        rows[r][8] = rows[r][9] = '.';
    }
    if (spikes) {
        rows[10 + depth][8] = rows[10 + depth][9] = '^';
    }
    return LevelFromRows(rows);
}

// Replays the keys from the spawn with the game's rules.
SearchState Replay(const Level& level, const std::vector<HeldKeys>& keys) {
    int column = 0, row = 0;
    EXPECT_TRUE(FindPlayerSpawn(level, &column, &row));
    SearchState s;
    s.player = PlayerAtSpawn(column, row);
    for (const HeldKeys& k : keys) {
        StepPlayer(level.Main().Grid(), s, k);
    }
    return s;
}

TEST(NoTrapProof, APitTheJumpLeavesOrOneThatKillsIsNoTrap) {
    for (const Level& level : {PitLevel(2), PitLevel(3, true), PitLevel(1)}) {
        const ReachableStates reach = ExploreLevel(level);
        const Trap trap = FindTrap(reach);
        EXPECT_FALSE(trap.found) << PlanOf(trap.keys);
        EXPECT_TRUE(reach.canExit[0]);
    }
}

TEST(NoTrapProof, APitThreeRowsDeepIsATrapAndTheKeysLeadIntoIt) {
    const Level level = PitLevel(3);
    const Trap trap = FindTrap(ExploreLevel(level));
    ASSERT_TRUE(trap.found);
    // The first state that cannot get out is already in the pit, falling to its floor
    // (row 14), over column 8 or 9.
    const int feetRow = (trap.state.player.y + kPlayerHeight) / kCellSize;
    EXPECT_GE(feetRow, 11);
    EXPECT_LE(feetRow, 14);
    EXPECT_GE(trap.state.player.x, 7 * kCellSize);
    EXPECT_LE(trap.state.player.x, 9 * kCellSize);
    const SearchState end = Replay(level, trap.keys);
    EXPECT_EQ(end.player.x, trap.state.player.x);
    EXPECT_EQ(end.player.y, trap.state.player.y);
    EXPECT_GT(trap.states, 1u);
}

// A ledge one row over the floor leaves a single free row under it: a jump beside it with
// the key toward it moves the player under the ledge, whose bump then pushes it into the
// floor, where no keys move it again.
TEST(NoTrapProof, ALedgeOneRowOverTheFloorLodgesThePlayer) {
    std::vector<std::string> rows(15, "#..................#");
    rows[9] = "#.P...............E#";
    rows[10] = "#.........###.....E#";
    for (int r = 12; r < 15; ++r) {
        rows[r] = "####################";
    }
    const Level level = LevelFromRows(rows);
    const Trap trap = FindTrap(ExploreLevel(level));
    ASSERT_TRUE(trap.found);
    // Inside the floor: its feet below the floor's top at y 384.
    EXPECT_GT(trap.state.player.y + kPlayerHeight, 12 * kCellSize);
    const SearchState end = Replay(level, trap.keys);
    EXPECT_EQ(end.player.y, trap.state.player.y);
    // The plan text reads back in the design scripts' form.
    EXPECT_NE(PlanOf(trap.keys).find('R'), std::string::npos);
}

TEST(NoTrapProof, RefusesALevelWithoutSpawnOrBeyondItsStateLimit) {
    Level none = PitLevel(2);
    none.spawns.assign(none.spawns.size(), 0);
    EXPECT_THROW(ExploreLevel(none), std::runtime_error);
    EXPECT_THROW(ExploreLevel(PitLevel(2), 100), std::runtime_error);
}

TEST(LevelReport, MeasuresTheFastestWayItsJumpsAndWhereAMissKills) {
    // Flat ground: a walk to the door, nothing to jump, nothing that kills.
    std::vector<std::string> flat(15, "#..................#");
    flat[10] = "#.P...............E#";
    flat[11] = "#.................E#";
    flat[12] = flat[13] = flat[14] = "####################";
    const Level walk = LevelFromRows(flat);
    const LevelReport plain = ReportLevel(walk, ExploreLevel(walk));
    ASSERT_TRUE(plain.finishable);
    EXPECT_EQ(plain.fastestUpdates,
              static_cast<int>(SearchLevel(walk, SearchGoal::kExit, nullptr).keys.size()));
    EXPECT_EQ(plain.jumps, 0);
    EXPECT_EQ(plain.lethalPlaces, 0);
    EXPECT_EQ(plain.tightestWindow, 0);

    // A bottomless gap of three cells: one jump, timed within a few updates, and the
    // updates before it where walking on kills.
    std::vector<std::string> rows = flat;
    for (int r = 12; r < 15; ++r) {
        rows[r][8] = rows[r][9] = rows[r][10] = '.';
    }
    rows[14][14] = rows[14][15] = '^';
    rows[13][14] = rows[13][15] = '^';
    const Level gap = LevelFromRows(rows);
    const LevelReport r = ReportLevel(gap, ExploreLevel(gap));
    ASSERT_TRUE(r.finishable);
    EXPECT_EQ(r.jumps, 1);
    EXPECT_EQ(r.lethalPlaces, 1);
    EXPECT_GE(r.lethalUpdates, 1);
    EXPECT_GE(r.tightestWindow, 1);
    EXPECT_LE(r.tightestWindow, 10);
    EXPECT_EQ(r.hazardPlaces, 1);
    EXPECT_EQ(r.hazardTiles, 4);
    const SearchState end = Replay(gap, std::vector<HeldKeys>(r.way.begin(), r.way.end() - 1));
    EXPECT_GT(end.player.x, 10 * kCellSize);  // the way ends past the gap
}

TEST(LevelReport, TheTableHasARowPerLevelAndTheTotalTime) {
    LevelReport a;
    a.finishable = true;
    a.fastestUpdates = 1000;  // 30 s
    a.lethalPlaces = 2;
    a.lethalUpdates = 3;
    LevelReport b = a;
    b.fastestUpdates = 2000;  // 60 s
    const std::string table = ReportTable({"media-src/levels/lvl0.tmx", "lvl1.tmx"}, {a, b});
    EXPECT_NE(table.find("| lvl0.tmx | 30.0 s |"), std::string::npos) << table;
    EXPECT_NE(table.find("| lvl1.tmx | 60.0 s |"), std::string::npos) << table;
    EXPECT_NE(table.find("| 2 (3) |"), std::string::npos) << table;
    EXPECT_NE(table.find("90.0 s (1 min 30 s)"), std::string::npos) << table;
}

}  // namespace
