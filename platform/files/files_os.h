// What each system's own files (outside_file_posix.cpp, output_file_posix.cpp and their
// Windows kin) give the rest of this folder.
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

// The path the links at the end of path lead to, a link to nothing included (its
// target); path itself when it is no link. A loop ends after as many links as the
// system follows.
std::string FollowLinks(const std::string& path);
