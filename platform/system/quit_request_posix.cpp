// The quit signals: the handlers only note the signal, so nothing but a flag is
// touched from them.
#include <SDL.h>

#include <csignal>

#include "platform/system/system_os.h"

namespace {

constexpr int kSignalExitBase = 128;
constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t g_signal = 0;

void OnQuitSignal(int number) {
    if (g_signal == 0) {
        g_signal = number;
    }
}

}  // namespace

void CatchOutsideQuits() {
    // SDL would turn SIGINT and SIGTERM into a plain quit event and lose the number.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // A second signal of the same kind takes the default action, so a game that hangs
    // in its shutdown can still be ended from the keyboard.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int number : kCaughtSignals) {
        sigaction(number, &action, nullptr);
    }
}

int OutsideQuitCode() {
    return g_signal != 0 ? kSignalExitBase + g_signal : -1;
}

void ClearOutsideQuit() {
    g_signal = 0;
}
