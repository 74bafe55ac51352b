// What each system's own files (font_posix.cpp and its Windows kin) give the rest of
// this folder.
#pragma once

#include <string>

// The font file for the family (or the closest face of its fallbacks, the last of them
// whatever face there is) in the weight asked; *isBold says whether the face is bold
// already. Empty when none is found.
std::string FindFontFile(const char* family, bool bold, bool* isBold);
