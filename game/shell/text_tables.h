// The three text tables of media/: level names, sign texts and the music module of
// every level. One line is one record; CR LF and LF both end a line and are not part
// of it; a line longer than its record is cut to fit and the rest of it is dropped,
// so every later line stays in its own record. Records without a line stay empty.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kMusicLineSize = 32;  // the line buffer a music value is read from

// Fills recordCount records of recordSize bytes (each zero-terminated, so at most
// recordSize - 1 characters) from the lines of text.
void SplitTextRecords(const char* text, size_t size, char* records, int recordSize,
                      int recordCount);
// Reads one number per line with atoi; a missing line gives 0.
void SplitMusicValues(const char* text, size_t size, int32_t* values, int count);

// The same from a file; false, with nothing changed, when it cannot be read: missing,
// no regular file, or over 64 KiB.
bool ReadTextRecords(const char* fileName, char* records, int recordSize, int recordCount);
bool ReadMusicValues(const char* fileName, int32_t* values, int count);
