// The level launcher on Windows: dialog 101 from the program's resources, started modally;
// "Start!" starts the game at the level typed in and ends the launcher.
#include <windows.h>

#include <cstdio>

#include "launcher/launcher_resources.h"
#include "launcher/level_number.h"

namespace {

// The start sequence: the text box into one buffer, its number, the game's command line
// written over the same buffer. The close box and Escape (the cancel command) end the
// launcher without starting anything; a game that cannot be started is reported, and the
// dialog stays open so that the player can read why and try again.
void StartGameAtTypedLevel(HWND dialog) {
    char buffer[256];
    GetWindowTextA(GetDlgItem(dialog, IDC_LEVEL_BOX), buffer, sizeof buffer);
    const int level = ReadLevelNumber(buffer);
    std::snprintf(buffer, sizeof buffer, "Game.exe %i", level);
    const UINT result = WinExec(buffer, SW_SHOW);
    // WinExec returns a value above 31 when the program was started.
    if (result > 31) {
        EndDialog(dialog, IDC_START_BUTTON);
        return;
    }
    char report[160];
    std::snprintf(report, sizeof report,
                  "Das Spiel (Game.exe) konnte nicht gestartet werden (Fehler %u).", result);
    MessageBoxA(dialog, report, "ERROR", MB_OK | MB_ICONWARNING);
}

INT_PTR CALLBACK LauncherDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // Windows puts the focus on the first tab stop, the text box.
            return TRUE;
        case WM_COMMAND:
            // Only the low word counts: the notification code in the high word is not looked at.
            if (LOWORD(wParam) == IDC_START_BUTTON) {
                StartGameAtTypedLevel(dialog);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The launcher ignores its own command line.
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_LAUNCHER), nullptr, LauncherDialogProcedure, 0);
    return 1;
}
