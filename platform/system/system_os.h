// What each system's own files (clock_posix.cpp, quit_request_posix.cpp and their
// Windows kin) give the rest of this folder.
#pragma once

#include <cstdint>

// Milliseconds since the system started, wrapping at 2^32.
uint32_t SystemUptimeMs();
// Sleeps until ns from now as one wait to an absolute deadline: a wake before it (a
// signal) sleeps on to the same time, and no time is lost between reading the clock
// and going to sleep.
void SleepToDeadline(int64_t ns);
// Sleeps about ns; the callers look at the clock again anyway.
void SleepAbout(int64_t ns);

// Installs the handlers of the quit requests from outside the window (signals, the
// console's control events).
void CatchOutsideQuits();
// The exit code the first outside request asks for; -1 while none came. Later requests
// are absorbed, and a request stays for the life of the process.
int OutsideQuitCode();

// Windows: the exit code a console control event (CTRL_C_EVENT ...) asks for, -1 for
// an event that asks for no quit.
int ConsoleEventExitCode(unsigned long event);
// Windows: notes the event as the outside request (the first one counts, later ones are
// absorbed) and says whether it was handled; false for an event that is no quit
// request, which goes on to the system's default. Called by the console's handler
// thread.
bool NoteConsoleEvent(unsigned long event);
