// What a program does first, before it reads its arguments or writes a line: on
// Windows the game is a windowed program, so it joins the console it was started from
// (when its output is not redirected), and its arguments come as UTF-8 like every other
// text of the layer. Elsewhere nothing changes.
#pragma once

// Called first thing in main with main's own argc and argv; may replace argv with
// arguments that live to the end of the run.
void StartProcess(int* argc, char*** argv);
