// Input scripts (one key change per line, "<update> <key> down|up") that play the game
// from its title screen through a row of levels with the keys the search found.
#pragma once

#include <string>
#include <vector>

#include "game/rules/player_move.h"

struct LevelPlan {
    int levelIndex = 0;
    std::vector<HeldKeys> death;   // when not empty: first fall out of the level with these
    std::vector<HeldKeys> finish;  // the keys of every play frame up to the exit
    std::string keysFrom;          // the hand-made script finish came from, if any
};

// The script for a run that starts at plans[0].levelIndex. When the last plan is not
// level 9, the script starts the level after it and leaves the game with Escape in its
// first play frame, so every run ends by itself with exit code 0.
std::string WritePlaythroughScript(const std::vector<LevelPlan>& plans);

// The keys of every play frame of level levelIndex's finish in a script written in the
// form above (a hand-made one, for a level whose way the search cannot plan because the
// player stomps creatures on it): from the frame its "# level N: play from update P,
// exit in update E" line names up to the exit. Throws std::runtime_error when the script
// has no such line or a line it cannot read.
std::vector<HeldKeys> ReadFinishKeys(const std::string& script, int levelIndex);

// Input updates counted by the script (every update of the input layer counts: the main
// loop's, the title screen's wait and the level intro's loop).
constexpr int kTitleEnterDown = 3;  // the title screen waits for Enter to be let go
constexpr int kTitleEnterUp = 5;
constexpr int kAttractEscapeDown = 20;  // the attract screen ends when Escape goes down
constexpr int kAttractEscapeUp = 22;
constexpr int kIntroFrames = 8;   // intro frames shown before Enter starts play
constexpr int kDeathFrames = 91;  // frames from a death to the restart of the level
