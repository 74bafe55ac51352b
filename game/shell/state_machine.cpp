// The game-state machine: one handler per state in a table indexed by state.
#include "game/shell/state_machine.h"

#include "game/shell/messages.h"
#include "game/shell/shell.h"
#include "game/shell/trace.h"
#include "platform/system/quit_request.h"

int32_t g_GameState = STATE_STARTUP;

namespace {

using StateHandler = int32_t (*)();

// Never entered: no handler returns it.
int32_t SpareState() {
    return STATE_ATTRACT;
}

// Asks for the quit on every pass until the main loop takes the request; a quit asked
// for from outside (a signal) keeps its exit code.
int32_t QuitState() {
    PostGameQuit(QuitRequestCode());
    return STATE_QUIT;
}

// State 4 has no handler and counts as illegal, like every value outside the table.
const StateHandler kStateHandlers[] = {
    StartupState,     // 0 STATE_STARTUP
    TitleState,       // 1 STATE_TITLE
    SpareState,       // 2 STATE_SPARE
    AttractState,     // 3 STATE_ATTRACT
    nullptr,          // 4
    LevelIntroState,  // 5 STATE_LEVEL_INTRO
    PlayState,        // 6 STATE_PLAY
    ShutdownState,    // 7 STATE_SHUTDOWN
    QuitState,        // 8 STATE_QUIT
};
constexpr int32_t kStateCount =
    static_cast<int32_t>(sizeof kStateHandlers / sizeof kStateHandlers[0]);

void ChangeState(int32_t next) {
    if (next != g_GameState) {
        TraceState(g_GameState, next);
    }
    g_GameState = next;
}

}  // namespace

void DispatchState() {
    // A quit asked for from outside (the close box, a signal) leaves every screen
    // through the shutdown, so the sound is stopped and the outputs are completed.
    if (QuitRequested() && g_GameState != STATE_SHUTDOWN && g_GameState != STATE_QUIT) {
        ChangeState(STATE_SHUTDOWN);
    }
    const int32_t state = g_GameState;
    if (state < 0 || state >= kStateCount || kStateHandlers[state] == nullptr) {
        ShowErrorMessage("g_GameState befindet sich in illegalem Bereich!", MessageKind::Plain);
        ChangeState(STATE_QUIT);
        return;
    }
    ChangeState(kStateHandlers[state]());
}
