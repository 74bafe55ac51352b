// brumbix-setup.exe: the Windows dialog that edits the game's settings file.
//   brumbix-setup [--config FILE]
// windows.h first: the headers after it build on its types.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
// clang-format on

#include <cstdio>

#include "platform/files/paths.h"
#include "platform/files/user_folders.h"
#include "platform/system/process_start.h"
#include "settings/utf8_text.h"
#include "setup/setup_dialog_windows.h"
#include "setup/setup_file.h"
#include "setup/setup_texts.h"

namespace {

constexpr char kUsage[] =
    "usage: brumbix-setup [--config FILE]\n"
    "Edits the settings of Brumbix: FILE, else %APPDATA%\\Brumbix\\brumbix.cfg.\n";

// The game's own settings file: brumbix.cfg in its configuration folder.
constexpr char kSettingsFileName[] = "brumbix.cfg";

}  // namespace

int main(int argc, char** argv) {
    // The arguments as UTF-8; a console's streams when started from one.
    StartProcess(&argc, &argv);
    SetupFile file;
    const int optionsCode = ReadSetupOptions(argc, argv, kUsage, &file);
    if (optionsCode != 0) {
        return optionsCode < 0 ? 0 : optionsCode;
    }
    if (!file.pathGiven) {
        const std::string folder = GetConfigFolder();
        if (folder.empty()) {
            std::fprintf(stderr, "brumbix-setup: Windows names no application data folder\n");
            return 2;
        }
        file.path = JoinPath(folder, kSettingsFileName);
    }
    // Windows' current controls (the manifest asks for version 6), and COM for the folder
    // dialog.
    INITCOMMONCONTROLSEX controls = {sizeof controls,
                                     ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::string why;
    if (!ReadSetupFile(&file, &why)) {
        // A file that is there but cannot be read is not edited: saving would replace it.
        std::fprintf(stderr, "brumbix-setup: %s: %s\n", EscapeForTerminal(file.path).c_str(),
                     why.c_str());
        ShowSetupMessage(nullptr, std::string(kUnreadableText) + "\n\n" + file.path + ": " + why);
        CoUninitialize();
        return 1;
    }
    RunSetupDialog(file);
    CoUninitialize();
    return 0;
}
