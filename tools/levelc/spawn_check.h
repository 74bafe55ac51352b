// Spawn cells that would misbehave in the game: creatures or the player inside Solid
// tiles, and Crawlers or Wanderers that do not stand on anything.
#pragma once

#include <string>
#include <vector>

#include "tools/levelc/level.h"

// One line per misplaced spawn, e.g. "Crawler at column 4, row 9 stands over nothing".
std::vector<std::string> CheckSpawnCells(const Level& level);
