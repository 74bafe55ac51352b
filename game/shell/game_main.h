// The entry of Game and its main loop, kept apart from main() so that tests can
// call the pieces.
#pragma once

// Runs the whole game: Game [options] [level]. Returns the exit code: 0 normal end
// (also by the close box, -h and --version), 1 after a failure message, 2 bad
// options, 3 the run's update limit reached, 128 + N ended by signal N.
int GameMain(int argc, char** argv);

// Creates the input layer, hides the cursor and takes the start level from the
// command line (the level argument; empty keeps level 0).
void InitGame(const char* commandLine);
// Runs the handler of g_GameState and stores the next state.
void DispatchState();
