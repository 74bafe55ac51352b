// Quit requests from outside the game: the window's close box, and the system's own
// requests: the signals SIGINT, SIGTERM and SIGHUP on POSIX systems; on Windows the
// console's Ctrl+C, Ctrl+Break, its closing and the end of the session. Every screen's
// input update can see them, so the game leaves through its own shutdown from wherever
// it is.
#pragma once

// Installs the handlers (signals, the console's control handler) and keeps SDL from
// installing its own; called by the game before it opens its outputs (so a quit
// request during the start-up still ends the run through its shutdown), and again by
// StartPlatform before SDL starts. Only the first request counts; later ones are
// absorbed.
void CatchQuitSignals();
// Notes that the window was asked to close; called by the event pump.
void NoteCloseRequest();
// True once a quit has been requested. The first request seen decides the exit code.
bool QuitRequested();
// The exit code the request asks for: 0 for the close box, 128 + N for signal N; on
// Windows 130 for Ctrl+C (SIGINT), 149 for Ctrl+Break (SIGBREAK, 21), 129 for a closed
// console (as a hang-up) and 143 for the end of the session (as SIGTERM). 0 while
// nothing was requested.
int QuitRequestCode();
// Forgets a close request of an earlier window; called by StartPlatform, so each run
// starts without one. A caught signal stays: it was sent to the process, and may have
// come while the game started up.
void ClearCloseRequest();

// The game's own message queue, which holds one thing: a quit the game posted itself.
enum class Message { None, Quit };

// Takes the game's own message, a posted quit, without waiting.
Message PeekGameMessage();
// Queues a quit request; PeekGameMessage returns Quit when it reaches it. (Not named
// PostQuitMessage: that is a Windows function, and both would meet in one program.)
void PostGameQuit(int exitCode);
int GetQuitCode();
// Forgets a posted quit and its code; called by StartPlatform once the platform runs.
void ClearGameMessages();
