// The limits a level must keep for the game to load and play it as designed.
#pragma once

#include "tools/levelc/level.h"

// Throws std::runtime_error with the reason when the level breaks a limit: smaller than
// 20 x 15 cells, a layer side outside 1 ... 4096, more than 16 million cells, main-layer
// values outside 0 ... 35, back or front values outside the tile sheet, spawn codes
// outside 0 ... 4, or more creatures of a kind than its pool holds.
void CheckLevelRules(const Level& level);
