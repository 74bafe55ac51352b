// Streams read in parts: a file read at an offset without moving its stream, and bytes
// in memory read as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Reads count bytes at offset of file into out, leaving the stream where it was; false
// when the file holds fewer.
bool ReadStreamAt(FILE* file, uint64_t offset, void* out, size_t count);

// A stream that reads the size bytes at bytes, which must stay until it is closed
// with fclose; null when none can be made.
FILE* OpenMemoryStream(const void* bytes, size_t size);
