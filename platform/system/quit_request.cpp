// Quit requests: the close box noted by the event pump and the outside requests each
// system's file catches (quit_request_posix.cpp); the game looks at them at its next
// input update. The game's own posted quit waits in a queue of one beside them.
#include "platform/system/quit_request.h"

#include "platform/system/system_os.h"

namespace {

bool g_closeRequested = false;
int g_requestCode = -1;  // -1: no request seen yet
bool g_quitPosted = false;
int g_quitCode = 0;

}  // namespace

void CatchQuitSignals() {
    CatchOutsideQuits();
}

void NoteCloseRequest() {
    g_closeRequested = true;
}

bool QuitRequested() {
    if (g_requestCode < 0) {
        const int outside = OutsideQuitCode();
        if (outside >= 0) {
            g_requestCode = outside;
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
    if (OutsideQuitCode() < 0) {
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

void PostGameQuit(int exitCode) {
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
