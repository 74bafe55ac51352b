// Files that come from outside the program (media, input scripts, text tables) are
// read only when they are regular files of a sane size: a directory, FIFO or device
// in their place would crash, hang or fill the memory of a reader that trusts them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The reason given when nothing stands at the path: the one refusal that is not
// reported, since a missing file is the game's own case to handle.
constexpr const char* kOutsideFileNotFound = "not found";

// True when path names a regular file (symbolic links followed) of at most maxBytes;
// its size goes to *size. Otherwise false with a short English reason in *why
// ("not found", "a directory", "over 65536 bytes" ...). Never blocks on a FIFO.
bool CheckOutsideFile(const char* path, uint64_t maxBytes, uint64_t* size, std::string* why);

// Checks the file as CheckOutsideFile does and opens it for reading, for readers
// that take it in parts; null with the reason in *why otherwise.
FILE* OpenOutsideStream(const char* path, uint64_t maxBytes, uint64_t* size, std::string* why);

// Checks the file as CheckOutsideFile does and reads all of it into *bytes. A file
// that grows past maxBytes while it is read is refused as well.
bool ReadOutsideFile(const char* path, uint64_t maxBytes, std::vector<uint8_t>* bytes,
                     std::string* why);
