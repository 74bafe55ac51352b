// A message box without an owner window. Texts are Latin-1; without a display
// (or with --headless) the text goes to standard error instead.
#pragma once

enum class MessageIcon { None, Warning };

void ShowMessageBox(const char* latin1Text, const char* caption, MessageIcon icon);
