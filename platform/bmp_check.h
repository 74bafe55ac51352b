// The check a BMP file passes before SDL reads it: SDL allocates the picture from
// the header before it reads any pixel, so a tiny file claiming a huge picture
// would make it reserve gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>

// The largest picture side accepted, in pixels.
constexpr int kBmpMaxSide = 16384;

// True when the header (the file's first bytes) describes a picture whose pixel
// data can be in a file of fileSize bytes and whose sides are within kBmpMaxSide.
bool BmpHeaderFits(const uint8_t* header, size_t headerBytes, uint64_t fileSize);
// Reads the header of the file and checks it; false when the file cannot be read.
bool BmpHeaderFitsFile(const char* fileName);
