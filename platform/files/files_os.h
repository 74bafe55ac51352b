// What each system's own files (outside_file_posix.cpp and its Windows kin) give the
// rest of this folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Opens path for reading when it is a regular file of at most maxBytes (its size goes
// to *size), without waiting on whatever else stands there; null with the short
// English reason of outside_file.h in *why otherwise.
FILE* OpenCheckedOutsideFile(const char* path, uint64_t maxBytes, uint64_t* size, std::string* why);

// The reason a file over maxBytes is refused.
std::string OutsideSizeRefusal(uint64_t maxBytes);
