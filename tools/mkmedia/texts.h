// The three text tables: checked and copied from media-src/text/.
#pragma once

#include <string>

// Reads the table, checks it (10 lines, Latin-1, each line at most maxChars
// visible characters; with numbers set, each line a module index 0..6, all seven
// used) and writes it to outPath with LF line ends. Throws on any fault.
void CopyTextTable(const std::string& srcPath, const std::string& outPath, size_t maxChars,
                   bool numbers);
