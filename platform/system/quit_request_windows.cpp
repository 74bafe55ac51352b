// Quit requests from the console on Windows: Ctrl+C, Ctrl+Break and the console's
// closing reach a handler on a thread of their own, which notes the request for the
// game's next input update as a signal handler does on POSIX systems.
#define WIN32_LEAN_AND_MEAN
#include <SDL.h>
#include <windows.h>

#include <atomic>

#include "platform/system/system_os.h"

namespace {

// How long a closing console (or the end of the session) waits for the game's
// shutdown; Windows itself ends the process a few seconds after the event.
constexpr DWORD kCloseGraceMs = 10000;

std::atomic<int> g_code{-1};

BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (!NoteConsoleEvent(event)) {
        return FALSE;
    }
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        // Returning would end the process now; the game's shutdown ends it instead.
        Sleep(kCloseGraceMs);
    }
    return TRUE;
}

}  // namespace

int ConsoleEventExitCode(unsigned long event) {
    // The C runtime's signal numbers, 128 + N as on POSIX systems: Ctrl+C is SIGINT (2),
    // Ctrl+Break SIGBREAK (21); a closed console stands for a hang-up (SIGHUP, 1), the
    // end of the session for SIGTERM (15).
    switch (event) {
        case CTRL_C_EVENT:
            return 128 + 2;
        case CTRL_BREAK_EVENT:
            return 128 + 21;
        case CTRL_CLOSE_EVENT:
            return 128 + 1;
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            return 128 + 15;
        default:
            return -1;
    }
}

bool NoteConsoleEvent(unsigned long event) {
    const int code = ConsoleEventExitCode(event);
    if (code < 0) {
        return false;
    }
    // A quit under way absorbs every later request, as on POSIX systems; Task Manager
    // (or taskkill /F) still ends the game at once.
    int none = -1;
    g_code.compare_exchange_strong(none, code);
    return true;
}

void CatchOutsideQuits() {
    // SDL would turn Ctrl+C into a plain quit event through the C runtime's SIGINT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Called more than once: the handler is installed once.
    static const bool installed = SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
    (void)installed;
}

int OutsideQuitCode() {
    return g_code.load();
}
