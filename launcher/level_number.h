// Reading the level number out of the launcher's text box.
#pragma once

#include <string>

// Longest text the start sequence reads out of the text box; anything after it is not looked at.
constexpr std::size_t kLevelTextLength = 255;

// The level number in the text box, read the way C's atoi reads a string: white space skipped,
// an optional sign, then decimal digits up to the first other character. No digits give 0, and a
// number too large for an int gives the nearest int. Only the first kLevelTextLength characters
// count. Called by the dialog when "Start!" is used.
int ReadLevelNumber(const std::string& text);
