// A message box without an owner window. Texts are Latin-1; without a display
// (or with --headless) the text goes to standard error instead.
#pragma once

enum class MessageIcon { None, Warning };

void ShowMessageBox(const char* latin1Text, const char* caption, MessageIcon icon);

// Latin-1 to UTF-8, for every boundary that speaks UTF-8.
#include <string>
std::string Latin1ToUtf8(const char* latin1);
