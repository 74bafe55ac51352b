// The player in the real game, played headless on fixture levels and read through
// the trace: resting, jumping, walking, exits, hurts, death, falling out and stomps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/objects/replay.h"

namespace {

using Rows = std::vector<std::string>;

// The top of row 14 is at 14 * 32 = 448 and this is 400, so a resting player's y lies 48 pixels
// above the surface under its feet.
constexpr int kRestY = 32 * 12 + 16;  // the player spawned in row 12 stands on row 14

// A closed room with the player in column 3 on the floor.
const Rows kRoom = {
    "####################", "#..................#", "#..................#", "#..................#",
    "#..................#", "#..................#", "#..................#", "#..................#",
    "#..................#", "#..................#", "#..................#", "#..................#",
    "#..P...............#", "#..................#", "####################",
};

// Takes the rows by value, so shared levels such as kRoom stay unchanged and calls can be nested
// to place several tiles. Column and row are not checked and must lie inside the level.
Rows With(Rows rows, int column, int row, char c) {
    rows[row][column] = c;
    return rows;
}

// Reads a player field from a trace line itself. The FindFrame predicates need this because they
// are handed a line and not a frame index, which is what PlayerValue takes.
int Frame(const nlohmann::json& line, const char* field) {
    return line["player"][field].get<int>();
}

TEST(PlayerReplay, StandingPlayerRestsOnTheFloorAndFlickersWhileProtected) {
    GameFolder folder;
    const Replay replay = PlayLevels(folder, {kRoom}, {}, EscapeAt(120));
    ASSERT_EQ(replay.run.exitCode, 0) << replay.run.errorText;
    // An escape at update 120 leaves frames 0 to 120. The count is asserted because the loop below
    // indexes the frames directly.
    ASSERT_EQ(replay.frames.size(), 121u);
    // The first update starts at vy 0 and only then meets the floor.
    EXPECT_EQ(replay.PlayerValue(0, "y"), kRestY + 1);
    for (int f = 0; f < 120; ++f) {
        if (f > 0) {
            EXPECT_EQ(replay.PlayerValue(f, "y"), kRestY) << f;
        }
        EXPECT_EQ(replay.PlayerValue(f, "x"), 96) << f;
        // vy reads 1 even at rest, while y stays the same. Standing is therefore recognised by
        // state 3 and not by a vertical speed of 0.
        EXPECT_EQ(replay.PlayerValue(f, "vy"), 1) << f;
        EXPECT_EQ(replay.PlayerValue(f, "state"), 3) << f;
        EXPECT_EQ(replay.PlayerValue(f, "lives"), 3) << f;
        // Frame f is traced after update f has run, so the 90 updates of spawn protection already
        // read 89 in frame 0 and reach 0 in frame 89.
        EXPECT_EQ(replay.PlayerValue(f, "protection"), std::max(0, 89 - f)) << f;
        // While protected the player is hidden in even frames and shown in odd ones: frame 88 is
        // the last hidden one, and from frame 89 on it stays visible.
        EXPECT_EQ(replay.PlayerValue(f, "visible"), f < 89 ? (f % 2 == 0 ? 0 : 1) : 1) << f;
        EXPECT_EQ(replay.PlayerValue(f, "facing"), 4) << f;
        EXPECT_EQ(replay.PlayerValue(f, "frame"), 6) << f;
        EXPECT_EQ(replay.frames[f]["camera"], nlohmann::json::array({0, 0})) << f;
        EXPECT_EQ(replay.frames[f]["result"].get<int>(), 6) << f;
    }
}

// The jump starts with -12 and gains 1 before each move, so the first update rises 11 pixels, the
// next 10, and so on. The sum 11 + 10 + ... + 1 is 66.
TEST(PlayerReplay, JumpRisesSixtySixPixelsOverElevenUpdatesThenFalls) {
    GameFolder folder;
    // Up is held through the landing: only the press starts a jump.
    const Replay replay =
        PlayLevels(folder, {kRoom}, {{10, "up", true}, {70, "up", false}}, EscapeAt(80));
    ASSERT_EQ(replay.frames.size(), 81u) << replay.run.errorText;
    int rise = 0;
    // Up goes down in update 10, so k = 1 is frame 10 with a rise of 11, and k = 11 is frame 20
    // with the full 66.
    for (int k = 1; k <= 11; ++k) {
        rise += 12 - k;
        EXPECT_EQ(replay.PlayerValue(9 + k, "y"), kRestY - rise) << "update " << k;
        EXPECT_EQ(replay.PlayerValue(9 + k, "state"), 1) << "update " << k;
    }
    EXPECT_EQ(rise, 66);
    EXPECT_EQ(replay.PlayerValue(21, "y"), kRestY - 66) << "one update at vy 0";
    EXPECT_EQ(replay.PlayerValue(21, "vy"), 0);
    EXPECT_EQ(replay.PlayerValue(21, "state"), 1) << "still rising at the top";
    EXPECT_EQ(replay.PlayerValue(22, "y"), kRestY - 65);
    EXPECT_EQ(replay.PlayerValue(23, "state"), 2);
    EXPECT_EQ(replay.PlayerValue(10, "frame"), 10) << "the left-facing rising frame";
    EXPECT_EQ(replay.PlayerValue(23, "frame"), 11) << "the left-facing falling frame";
    // The fall mirrors the rise and covers its 66 pixels by about frame 32, so frame 40 is safely
    // after the landing. Up is still held until frame 70, which makes the steady y and state proof
    // that holding it starts no second jump.
    for (int f = 40; f < 80; ++f) {
        EXPECT_EQ(replay.PlayerValue(f, "y"), kRestY) << f;
        EXPECT_EQ(replay.PlayerValue(f, "state"), 3) << f;
    }
    // Counting the jump sound over the whole run would also catch a second jump too short to show
    // in the frames checked above.
    int jumps = 0;
    for (int f = 0; f < 80; ++f) {
        for (const std::string& s : replay.Sounds(f)) {
            jumps += s == "media/snd1.wav" ? 1 : 0;
        }
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(replay.Sounds(10), (std::vector<std::string>{"media/snd1.wav"}));
}

// From x 96 at 4 pixels an update, the 480 pixels to 576 take 120 updates, frames 5 to 124. The
// player is 32 wide, so its right edge is then at 608, where column 19 begins.
TEST(PlayerReplay, WalkingStopsFlushAtAWall) {
    GameFolder folder;
    const Replay replay = PlayLevels(folder, {kRoom}, {{5, "right", true}}, EscapeAt(140));
    ASSERT_EQ(replay.frames.size(), 141u) << replay.run.errorText;
    for (int f = 5; f < 140; ++f) {
        EXPECT_LE(replay.PlayerValue(f, "x"), 576) << f;
        EXPECT_EQ(replay.PlayerValue(f, "facing"), 0) << f;
    }
    EXPECT_EQ(replay.PlayerValue(5, "x"), 100);
    EXPECT_EQ(replay.PlayerValue(5, "state"), 0);
    EXPECT_EQ(replay.PlayerValue(124, "x"), 576) << "flush against the wall at 608";
    EXPECT_EQ(replay.PlayerValue(139, "x"), 576);
    // Right is still held here, so the wall alone has brought the speed to 0 and the state back to
    // standing.
    EXPECT_EQ(replay.PlayerValue(139, "vx"), 0);
    EXPECT_EQ(replay.PlayerValue(139, "state"), 3);
}

TEST(PlayerReplay, WalkGoesOnAfterTheKeyboardIsRegained) {
    GameFolder folder;
    // Right is let go while the keyboard is lost; when it is had again every key
    // reads 0, so the walk goes on with no key held until the wall stops it.
    const Replay replay = PlayLevels(
        folder, {kRoom},
        {{5, "right", true}, {10, "focus", false}, {11, "right", false}, {13, "focus", true}},
        EscapeAt(140));
    ASSERT_EQ(replay.frames.size(), 141u) << replay.run.errorText;
    // The exact x in every frame covers the walk before the loss, the updates without the keyboard
    // and the time after it: one missed step would shift all later values by 4. Frame 124 gives 96
    // + 4 * 120 = 576, the wall.
    for (int f = 5; f <= 124; ++f) {
        EXPECT_EQ(replay.PlayerValue(f, "x"), 96 + 4 * (f - 4)) << f;
        EXPECT_EQ(replay.PlayerValue(f, "vx"), 4) << f;
    }
    EXPECT_EQ(replay.PlayerValue(139, "x"), 576);
    EXPECT_EQ(replay.PlayerValue(139, "vx"), 0);
}

TEST(PlayerReplay, LeftAndRightTogetherWalkLeft) {
    GameFolder folder;
    // The old spawn is cleared first so that the room keeps a single player. Column 10 puts it at
    // x 320, with space to walk both ways.
    const Rows room = With(With(kRoom, 3, 12, '.'), 10, 12, 'P');
    const Replay replay = PlayLevels(folder, {room},
                                     {{5, "left", true},
                                      {5, "right", true},
                                      {10, "right", false},
                                      {15, "right", true},
                                      {20, "left", false}},
                                     EscapeAt(30));
    ASSERT_EQ(replay.frames.size(), 31u) << replay.run.errorText;
    // Left wins while both keys are down, and neither the release of Right in update 10 nor its
    // new press in update 15 disturbs the walk. Frame 19 ends at 320 - 4 * 15 = 260.
    for (int f = 5; f < 20; ++f) {
        EXPECT_EQ(replay.PlayerValue(f, "vx"), -4) << f;
        EXPECT_EQ(replay.PlayerValue(f, "x"), 320 - 4 * (f - 4)) << f;
    }
    EXPECT_EQ(replay.PlayerValue(20, "vx"), 0) << "the release of Left stops the walk";
    EXPECT_EQ(replay.PlayerValue(20, "x"), 260);
    EXPECT_EQ(replay.PlayerValue(21, "vx"), 4) << "then held Right walks right";
    EXPECT_EQ(replay.PlayerValue(21, "facing"), 0);
    // Frames 21 to 29 are nine steps to the right, since the update of the release itself did not
    // move the player.
    EXPECT_EQ(replay.PlayerValue(29, "x"), 260 + 4 * 9);
}

// Runs the same walk twice. The first run finds the update in which the player leaves the ledge,
// and the second presses Up in exactly that update, so both runs must play out alike up to that
// point.
TEST(PlayerReplay, JumpPressedInTheUpdateThatWalksOffALedge) {
    const Rows ledge = {
        "####################", "#..................#", "#..................#",
        "#..................#", "#..................#", "#..................#",
        "#..P...............#", "#..................#", "#######............#",
        "#..................#", "#..................#", "#..................#",
        "#..................#", "#..................#", "####################",
    };
    int walkOff = -1;
    {
        GameFolder folder;
        const Replay walk = PlayLevels(folder, {ledge}, {{2, "right", true}}, EscapeAt(60));
        ASSERT_EQ(walk.frames.size(), 61u) << walk.run.errorText;
        // From x 96 the player needs 32 steps to reach 224, which are frames 2 to 33, so the fall
        // is expected in the update after them. The search starts where Right is pressed.
        walkOff = walk.FindFrame(2, [](const nlohmann::json& l) { return Frame(l, "state") == 2; });
        ASSERT_GT(walkOff, 2);
        EXPECT_EQ(walk.PlayerValue(walkOff - 1, "state"), 0) << "walking until then";
        // The ledge ends at 224; the player steps off once its left edge is past it.
        EXPECT_EQ(walk.PlayerValue(walkOff, "x") - walk.PlayerValue(walkOff, "vx"), 224);
    }
    GameFolder folder;
    const Replay jump = PlayLevels(
        folder, {ledge}, {{2, "right", true}, {walkOff, "up", true}, {walkOff + 1, "up", false}},
        EscapeAt(60));
    ASSERT_EQ(jump.frames.size(), 61u) << jump.run.errorText;
    // The jump wins over the fall: -12 plus the 1 gained in the same update. A player that had
    // begun to fall would have a positive vy.
    EXPECT_EQ(jump.PlayerValue(walkOff, "vy"), -11);
    EXPECT_EQ(jump.PlayerValue(walkOff, "state"), 1);
    EXPECT_EQ(jump.Sounds(walkOff), (std::vector<std::string>{"media/snd1.wav"}));
}

// One level with its input and the expected outcome. Where exits is false, stateAtExit is not
// read.
struct ExitCase {
    const char* name;
    Rows level;
    std::vector<KeyChange> keys;
    bool exits;
    int stateAtExit;  // the motion state in the update that finds the exit
};

TEST(PlayerReplay, ExitByWalkingJumpingAndFallingButNotByStandingBeside) {
    const ExitCase cases[] = {
        {"walking into it",
         With(With(kRoom, 9, 12, 'E'), 9, 13, 'E'),
         {{3, "right", true}},
         true,
         0},
        {"jumping into it from below",
         With(kRoom, 3, 10, 'E'),
         {{3, "up", true}, {4, "up", false}},
         true,
         1},
        {"falling onto it",
         With(With(With(kRoom, 3, 12, '.'), 3, 4, 'P'), 3, 10, 'E'),
         {},
         true,
         2},
        {"walking onto it in the floor", With(kRoom, 5, 14, 'E'), {{3, "right", true}}, true, 0},
        {"standing beside it",
         With(With(With(kRoom, 4, 12, 'E'), 4, 13, 'E'), 2, 13, 'E'),
         {},
         false,
         3},
    };
    for (const ExitCase& c : cases) {
        GameFolder folder;
        const Replay replay =
            PlayLevels(folder, {c.level}, c.keys, StopAfterUpdates(kFirstPlayUpdate + 60));
        // A run cut off by StopAfterUpdates ends with exit code 3, whereas one left through
        // EscapeAt ends with 0.
        EXPECT_EQ(replay.run.exitCode, 3) << c.name << replay.run.errorText;
        const int exit = replay.FindFrame(
            0, [](const nlohmann::json& l) { return l["result"].get<int>() == 5; });
        if (!c.exits) {
            // FindFrame gives -1 when no line matches. The level number is checked in every line
            // as well, so an exit taken without result 5 would also show.
            EXPECT_EQ(exit, -1) << c.name;
            for (const nlohmann::json& line : replay.frames) {
                EXPECT_EQ(line["level"].get<int>(), 0) << c.name;
            }
            continue;
        }
        // The assertion also guards the access to exit - 1 below. If it fails, the whole test ends
        // and the remaining cases are not run.
        ASSERT_GT(exit, 0) << c.name;
        // The level number goes up in the same update that reports result 5, so this line already
        // shows 1 while the line before it still shows 0.
        EXPECT_EQ(replay.frames[exit]["level"].get<int>(), 1) << c.name;
        EXPECT_EQ(replay.frames[exit - 1]["level"].get<int>(), 0) << c.name;
        EXPECT_EQ(Frame(replay.frames[exit], "state"), c.stateAtExit) << c.name;
        // The exit does not stop the player, and the next level begins afresh.
        ASSERT_LT(exit + 1, static_cast<int>(replay.frames.size())) << c.name;
        EXPECT_EQ(replay.frames[exit + 1]["level"].get<int>(), 1) << c.name;
        EXPECT_EQ(Frame(replay.frames[exit + 1], "lives"), 3) << c.name;
        EXPECT_EQ(replay.frames[exit + 1]["result"].get<int>(), 6) << c.name;
    }
}

// The player stands in a hazard tile (its probes above meet it) with an exit right
// beside it; it is spawned one row up and drops onto the floor.
const Rows kHazardRoom =
    With(With(With(With(kRoom, 3, 12, 'H'), 3, 11, 'P'), 4, 12, 'E'), 4, 13, 'E');

// Spawn protection ends in update 89 and the hazard hurts at once. Each hurt grants 60 updates of
// protection, so the next ones follow at 149, 209 and 269. The first three use up the lives and
// the fourth kills.
TEST(PlayerReplay, HazardHurtsOnceProtectionEndsAndTheFourthHurtKills) {
    GameFolder folder;
    const Replay replay =
        PlayLevels(folder, {kHazardRoom}, {}, StopAfterUpdates(kFirstPlayUpdate + 380));
    ASSERT_GE(replay.frames.size(), 365u) << replay.run.errorText;
    const int hurts[] = {89, 149, 209};
    for (int f = 0; f < 269; ++f) {
        // Each comparison counts as 0 or 1, so frame 150 gives 3 - 1 - 1 - 0 = 1. From frame 209
        // on the player is alive with 0 lives.
        const int lives = 3 - (f >= 89) - (f >= 149) - (f >= 209);
        EXPECT_EQ(replay.PlayerValue(f, "lives"), lives) << f;
        EXPECT_EQ(replay.PlayerValue(f, "dead"), 0) << f;
    }
    for (int f : hurts) {
        EXPECT_EQ(replay.PlayerValue(f, "protection"), 60) << f;
        EXPECT_EQ(replay.Sounds(f), (std::vector<std::string>{"media/snd6.wav"})) << f;
    }
    // The fourth hurt, with no lives left: death, the burst and its sound twice.
    EXPECT_EQ(replay.PlayerValue(269, "dead"), 1);
    EXPECT_EQ(replay.PlayerValue(269, "visible"), 0);
    EXPECT_EQ(replay.PlayerValue(269, "deathTimer"), 90);
    EXPECT_EQ(replay.frames[269]["debris"].size(), 10u);
    EXPECT_EQ(replay.SoundsWithoutClinks(269),
              (std::vector<std::string>{"media/snd2.wav", "media/snd2.wav"}));
    // Ninety updates of the death timer, then the same level again with 3 lives.
    EXPECT_EQ(replay.PlayerValue(359, "deathTimer"), 0);
    EXPECT_EQ(replay.frames[359]["result"].get<int>(), 6);
    // The timer reads 90 in frame 269 and 0 in frame 359, and the update after that reports result
    // 5. The level number stays 0, which is what makes this a restart and not an advance.
    EXPECT_EQ(replay.frames[360]["result"].get<int>(), 5);
    EXPECT_EQ(replay.frames[360]["level"].get<int>(), 0);
    EXPECT_EQ(replay.PlayerValue(361, "lives"), 3);
    EXPECT_EQ(replay.PlayerValue(361, "dead"), 0);
    EXPECT_EQ(replay.PlayerValue(361, "x"), 96);
    // The level begins afresh in frame 361, so protection reads 90 less the one update already
    // run, as in frame 0.
    EXPECT_EQ(replay.PlayerValue(361, "protection"), 89);
    EXPECT_EQ(replay.frames[361]["level"].get<int>(), 0);
}

// Update 269 is the one in which the fourth hurt kills, and pressing Right in it also walks into
// the exit beside the player. The exit takes effect at once, without the 90 updates of the death
// timer.
TEST(PlayerReplay, DeathAndExitInOneUpdateStartTheNextLevel) {
    GameFolder folder;
    // Level 1 has no exit, so the walk goes on there without ending it.
    const Replay replay = PlayLevels(folder, {kHazardRoom, kRoom}, {{269, "right", true}},
                                     StopAfterUpdates(kFirstPlayUpdate + 300));
    ASSERT_GE(replay.frames.size(), 272u) << replay.run.errorText;
    EXPECT_EQ(replay.PlayerValue(269, "dead"), 1);
    // Dead is 1 here, yet result 5 and level 1 come in the same line. A plain death would still
    // show level 0 at this point.
    EXPECT_EQ(replay.frames[269]["result"].get<int>(), 5);
    EXPECT_EQ(replay.frames[269]["level"].get<int>(), 1);
    EXPECT_EQ(replay.frames[270]["level"].get<int>(), 1);
    EXPECT_EQ(replay.PlayerValue(270, "dead"), 0);
    EXPECT_EQ(replay.PlayerValue(270, "lives"), 3);
}

TEST(PlayerReplay, TwoCreaturesAtOnceHurtOnceAndKillOnce) {
    // Two Crawlers boxed in around the player: both touch it in every update.
    Rows room = kRoom;
    // The Crawlers start in columns 2 and 3 and are confined to columns 2 to 4 by the walls, next
    // to the player in column 3.
    room[13] = "##CC.#.............#";
    GameFolder folder;
    const Replay replay = PlayLevels(folder, {room}, {}, EscapeAt(275));
    ASSERT_EQ(replay.frames.size(), 276u) << replay.run.errorText;
    // The schedule is the same as with a single hazard: the first contact takes a life and sets
    // the protection, so the second contact in that update costs nothing.
    for (int f = 0; f < 269; ++f) {
        const int lives = 3 - (f >= 89) - (f >= 149) - (f >= 209);
        ASSERT_EQ(replay.PlayerValue(f, "lives"), lives) << f;
        ASSERT_EQ(replay.frames[f]["crawlers"].size(), 2u) << f;
    }
    // The first contact kills; the second in the same update finds the player dead.
    EXPECT_EQ(replay.PlayerValue(269, "dead"), 1);
    // One burst is 10 pieces, so a second death in this update would show as 20.
    EXPECT_EQ(replay.frames[269]["debris"].size(), 10u);
    EXPECT_EQ(replay.SoundsWithoutClinks(269),
              (std::vector<std::string>{"media/snd2.wav", "media/snd2.wav"}));
}

TEST(PlayerReplay, FallingOutOfTheLevelKillsWithLivesLeftAndRestarts) {
    Rows room = With(kRoom, 3, 12, '.');
    // Column 5 is opened in every row, floor included, so nothing stops the fall out of the bottom
    // of the level.
    for (Rows::size_type row = 0; row < room.size(); ++row) {
        room[row][5] = '.';
    }
    room[2][5] = 'P';
    GameFolder folder;
    const Replay replay = PlayLevels(folder, {room}, {}, StopAfterUpdates(kFirstPlayUpdate + 200));
    const int death =
        replay.FindFrame(0, [](const nlohmann::json& l) { return Frame(l, "dead") == 1; });
    ASSERT_GT(death, 0) << replay.run.errorText;
    // Lives and protection are both still there, which shows that this death does not go through
    // the rules of a hurt.
    EXPECT_EQ(replay.PlayerValue(death, "lives"), 3);
    EXPECT_GT(replay.PlayerValue(death, "protection"), 0);
    // y less vy is the position before the move. The level is 15 * 32 = 480 high, and the two
    // checks together show that the player dies in the first update that starts below that.
    EXPECT_GT(replay.PlayerValue(death, "y") - replay.PlayerValue(death, "vy"), 480);
    EXPECT_LE(replay.PlayerValue(death - 1, "y") - replay.PlayerValue(death - 1, "vy"), 480);
    EXPECT_EQ(replay.SoundsWithoutClinks(death),
              (std::vector<std::string>{"media/snd2.wav", "media/snd2.wav"}));
    ASSERT_GT(static_cast<int>(replay.frames.size()), death + 92);
    // The same timing as after a fatal hurt: 90 updates of the timer, one that ends the level, and
    // then the fresh start in column 5, at x 160.
    EXPECT_EQ(replay.frames[death + 91]["result"].get<int>(), 5);
    EXPECT_EQ(replay.frames[death + 92]["level"].get<int>(), 0);
    EXPECT_EQ(replay.PlayerValue(death + 92, "lives"), 3);
    EXPECT_EQ(replay.PlayerValue(death + 92, "x"), 160);
}

TEST(PlayerReplay, FallingOntoTwoCreaturesStompsBothInOneUpdate) {
    Rows room = With(With(kRoom, 3, 12, '.'), 9, 6, 'P');
    // The trench spans columns 8 to 10 with Crawlers starting in 8 and 9. The player drops from
    // column 9.
    room[13] = "########CC.#########";
    GameFolder folder;
    const Replay replay = PlayLevels(folder, {room}, {}, EscapeAt(80));
    ASSERT_EQ(replay.frames.size(), 81u) << replay.run.errorText;
    const int stomp =
        replay.FindFrame(0, [](const nlohmann::json& l) { return l["crawlers"].empty(); });
    ASSERT_GT(stomp, 0);
    EXPECT_EQ(replay.frames[stomp - 1]["crawlers"].size(), 2u) << "both go in the same update";
    EXPECT_EQ(replay.PlayerValue(stomp - 1, "state"), 2);
    EXPECT_EQ(replay.PlayerValue(stomp, "vy"), -11) << "bounced up with -12";
    EXPECT_EQ(replay.PlayerValue(stomp, "state"), 1);
    EXPECT_EQ(replay.PlayerValue(stomp, "lives"), 3);
    // Two bursts of 10 pieces each, one for every Crawler.
    EXPECT_EQ(replay.frames[stomp]["debris"].size(), 20u);
    // The list is compared in order: each stomp plays snd2 and then snd1, and the first is
    // finished before the second begins.
    EXPECT_EQ(replay.SoundsWithoutClinks(stomp),
              (std::vector<std::string>{"media/snd2.wav", "media/snd1.wav", "media/snd2.wav",
                                        "media/snd1.wav"}));
    EXPECT_EQ(replay.PlayerValue(79, "y"), kRestY) << "lands in the emptied trench";
}

}  // namespace
