// The game-state machine: one handler per state in a table indexed by state.
#pragma once

// Runs the handler of g_GameState and stores the next state; called once per pass of
// the main loop.
void DispatchState();
