// Quit requests: the signal handlers only note the signal; the game looks at the note
// at its next input update, so nothing but a flag is touched from the handler. The
// game's own posted quit waits in a queue of one beside them.
#include "platform/system/quit_request.h"

#include <SDL.h>

#include <csignal>

namespace {

constexpr int kSignalExitBase = 128;
constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t g_signal = 0;
bool g_closeRequested = false;
int g_requestCode = -1;  // -1: no request seen yet
bool g_quitPosted = false;
int g_quitCode = 0;

void OnQuitSignal(int number) {
    if (g_signal == 0) {
        g_signal = number;
    }
}

}  // namespace

void CatchQuitSignals() {
    // SDL would turn SIGINT and SIGTERM into a plain quit event and lose the number.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The handler stays: a quit under way absorbs every later request, since supervisors
    // such as GNU timeout send one SIGTERM to the game and again to its process group.
    // The shutdown is short (outputs wait kOutputQuitGraceMs at most once asked to quit);
    // SIGQUIT (Ctrl+\) and SIGKILL are not caught and still end the game at once.
    action.sa_flags = SA_RESTART;
    for (int number : kCaughtSignals) {
        sigaction(number, &action, nullptr);
    }
}

void NoteCloseRequest() {
    g_closeRequested = true;
}

bool QuitRequested() {
    if (g_requestCode < 0) {
        if (g_signal != 0) {
            g_requestCode = kSignalExitBase + g_signal;
        } else if (g_closeRequested) {
            g_requestCode = 0;
        }
    }
    return g_requestCode >= 0;
}

int QuitRequestCode() {
    return QuitRequested() ? g_requestCode : 0;
}

void ClearCloseRequest() {
    g_closeRequested = false;
    if (g_signal == 0) {
        g_requestCode = -1;
    }
}

Message PeekGameMessage() {
    if (g_quitPosted) {
        g_quitPosted = false;
        return Message::Quit;
    }
    return Message::None;
}

void PostQuitMessage(int exitCode) {
    g_quitPosted = true;
    g_quitCode = exitCode;
}

int GetQuitCode() {
    return g_quitCode;
}

void ClearGameMessages() {
    g_quitPosted = false;
    g_quitCode = 0;
}
