// Choosing a folder in Windows' own dialog for it, for the screenshot folder field.
#pragma once

#include <string>

// Shows the folder dialog over owner (a window) with the title and the label of its
// button (as Windows writes labels, '&' before the letter Alt reaches it with), in start
// when that is a folder; true with the folder chosen (UTF-8) in *folder, false when the
// player cancelled.
bool ChooseFolder(void* owner, const char* title, const std::wstring& chooseLabel,
                  const std::string& start, std::string* folder);
