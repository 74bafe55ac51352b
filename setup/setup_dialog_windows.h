// brumbix-setup.exe's one window, a Windows dialog: every setting of the settings file, and
// the buttons that save it, leave it alone, or save it and start the game. The rules are
// setup_file's, the same as the GTK dialog's.
#pragma once

#include <string>

#include "setup/setup_file.h"

// A message box of brumbix-setup's kind over owner (a window, or null).
void ShowSetupMessage(void* owner, const std::string& text);

// Shows the dialog for the file and runs it until it is closed (saved, cancelled, or the
// game started); called once by main.
void RunSetupDialog(const SetupFile& file);
