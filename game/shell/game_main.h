// The entry of Game and its main loop, kept apart from main() so that tests can
// call the pieces.
#pragma once

#include <cstdint>

// Runs the whole game: Game [options] [level]. Returns the exit code: 0 normal end
// (also by the close box, -h and --version), 1 after a failure message, 2 bad
// options, 3 the run's update limit reached, 128 + N ended by signal N.
int GameMain(int argc, char** argv);

// Creates the input layer, hides the cursor and starts at startLevel, the level
// argument read once with atoi and checked against 0 ... 10 (0 without one).
void InitGame(int32_t startLevel);
