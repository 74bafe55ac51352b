// The real game, under the memory cap, with hostile files in place of its media, its
// text tables, its levels and its input script, and the checks on what it did: shared by
// the cases every system can make (outside_file_run_test.cpp) and the FIFOs and devices
// of POSIX systems (outside_file_posix_run_test.cpp).
#pragma once

#include <string>
#include <vector>

#include "tests/shell/outside_fixtures.h"
#include "tests/support/game_run.h"

// A run with the game's media takes some tens of megabytes.
constexpr long kPeakRssLimitKb = 300 * 1024;

struct OutsideCase {
    const char* name;
    const char* file;  // the game's name for it
    MakeOutsideFile make;
    const char* why;  // the start of the refused line's reason
};

GameRun RunCapped(const GameFolder& folder, const std::string& script,
                  const std::vector<std::string>& args);
// Title, attract screen, the first level's intro, then one jump in the level (the jump
// sample plays at update 121), to the update limit.
GameRun RunToTheFirstJump(GameFolder& folder);
// One refused line, for the case's file and reason, and a small run.
void ExpectRefused(const GameRun& run, const OutsideCase& c);
// Runs the game's own media with the case's file in place, to the first jump: the run
// goes on to its update limit without a message, the file refused.
GameRun RunWithMediaRefused(const OutsideCase& c);

// A song or sample refused stays silent and the run goes on, its sound and music lines
// kept.
void ExpectSilentButPlayedOn(const OutsideCase& c);
// A picture refused stays empty and draws nothing, as a missing one does.
void ExpectPictureLeftEmpty(const OutsideCase& c);
// A text table refused gives that table's start-up failure: exit 1 with the message.
void ExpectTextTableFailure(const OutsideCase& c, const char* message);
// A level refused is not loaded: the intro says so and the game ends with 1.
void ExpectLevelNotLoaded(const OutsideCase& c);
// An input script that is no sane file is a bad option naming the reason.
void ExpectBadInputScript(const MakeOutsideFile& make, const char* reason);
