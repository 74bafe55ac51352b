// Fixture media for headless runs: the three text tables and small levels whose
// player stands on a floor, walks into an exit or falls out of the level.
#pragma once

#include <string>

#include "tests/support/game_run.h"

// 20 x 15 cells with a floor along rows 13 and 14 and the player standing on it at
// column 2; with exitColumn >= 0 an exit wall stands in rows 11 and 12 of that column.
std::string StandingFloorLevel(int exitColumn = -1);
// The player spawns over a row of exit tiles and finishes the level at once.
std::string ExitLevel();
// No floor: the player falls out of the level and dies, again and again.
std::string FallLevel();

// Writes txt2 (names "Level 0" ...), txt0 (signs "Schild 0" ...) and txt3 from music,
// every line ended with CR LF.
void WriteNumberedTextTables(GameFolder& folder, const int music[10]);
// media/lvlN.map.
void WriteLevel(GameFolder& folder, int level, const std::string& bytes);
