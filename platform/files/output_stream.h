// The streams the run writes its outputs to (the trace, the record, the shots), always
// in binary. On POSIX systems a pipe or FIFO works as well as a file, but none can hold
// the game: opening never waits for a reader, and a write that waits for a slow one
// gives up once the game is asked to quit. On Windows a named pipe is written as a
// file, and a write waits for its reader as long as it takes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Opens path for writing (made, or emptied) as a stdio stream; nullptr with the reason
// in *why. A FIFO that no program reads from is refused at once (waiting for a reader
// that may never come would leave the game hanging before it starts). A reader of a
// pipe that goes away makes the next write fail with EPIPE, not end the game.
FILE* OpenOutputStream(const char* path, std::string* why);

// Called while a write waits for a pipe's reader; true asks the wait to end. The game
// hands in its quit request: once it is true, a write waits kOutputQuitGraceMs at most,
// for all outputs together, and what its reader did not take is dropped.
void SetOutputWaitHook(bool (*stopWaiting)());
constexpr int kOutputQuitGraceMs = 300;

// The outputs whose rest was dropped because the game quit while their readers took
// nothing, by path, in the order it happened.
std::vector<std::string> OutputsCutShort();
