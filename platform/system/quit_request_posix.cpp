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
    // The handler stays: a quit under way absorbs every later request, since supervisors
    // such as GNU timeout send one SIGTERM to the game and again to its process group.
    // The shutdown is short (outputs wait kOutputQuitGraceMs at most once asked to quit);
    // SIGQUIT (Ctrl+\) and SIGKILL are not caught and still end the game at once.
    action.sa_flags = SA_RESTART;
    for (int number : kCaughtSignals) {
        sigaction(number, &action, nullptr);
    }
}

int OutsideQuitCode() {
    return g_signal != 0 ? kSignalExitBase + g_signal : -1;
}
