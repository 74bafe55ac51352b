// Input scripts written by the tests: the keys that lead from the title screen
// through the attract screen and the first level intro into play, and whatever a test
// does after that.
#pragma once

#include <string>
#include <vector>

// The updates at which those keys change. A negative update leaves its change out:
// the key then stays held, or the script stops on the way.
struct PathToPlay {
    int enterDown;       // on the title
    int enterUp;         // the title goes on with the update that sees Enter released
    int escapeDown;      // the attract screen goes on as soon as Escape reads down
    int escapeUp;        // -1: Escape stays held into play
    int introEnterDown;  // the intro goes on to play
    int introEnterUp;    // -1: Enter stays held, so every later intro goes straight on
};

// Enter held from the first intro on: play frame 0 reads input update 7.
constexpr PathToPlay kToPlayHoldingEnter = {1, 2, 3, 5, 6, -1};
// Escape and Enter go down on the attract screen's first frame and stay down: the
// intro shows no frame and play begins at update 5.
constexpr PathToPlay kToPlayHoldingEnterAndEscape = {1, 2, 3, -1, 3, -1};
// Each key pressed and let go some updates apart; the level-start sample plays at 21.
constexpr PathToPlay kToPlayInSteps = {5, 8, 12, 14, 20, 22};
// The same ten updates apart: the intro goes on to play at update 31.
constexpr PathToPlay kToPlayInTens = {10, 12, 20, 22, 30, 32};
// Two updates apart, in play before update 20.
constexpr PathToPlay kToPlayQuickly = {3, 5, 8, 10, 12, 14};

// One line of an input script: "enter down", "focus lost", ... at an input update.
struct ScriptLine {
    int update;
    std::string change;
};

// The script of the path, then the further lines, all in update order (lines of one
// update in the order given, the path's first).
std::string ScriptToPlay(const PathToPlay& path, const std::vector<ScriptLine>& more = {});
