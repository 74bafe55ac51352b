// The name the program was started by ("brumbix" once installed, "Game" in the build
// folder), for its usage text and the first word of its messages on stderr.
#pragma once

// Keeps the last part of argv[0], without its folder (and without ".exe"); called
// first thing by GameMain. An empty or missing argv[0] keeps "Game".
void SetProgramName(const char* argv0);
// The name kept; "Game" until SetProgramName is called.
const char* ProgramName();
