// The check a BMP file passes before SDL reads it: SDL allocates the picture from
// the header before it reads any pixel, so a tiny file claiming a huge picture
// would make it reserve gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>

// The largest picture side accepted, in pixels.
constexpr int kBmpMaxSide = 16384;
// The largest decoded picture accepted: its pixels at 4 bytes each, the widest
// pixel SDL decodes a BMP into. Run-length and sparse files are small on disk and
// still decode to this, so the limit holds whatever the file's size.
constexpr uint64_t kBmpMaxDecodedBytes = 64u * 1024 * 1024;
constexpr uint64_t kBmpDecodedBytesPerPixel = 4;
// The largest BMP file read at all: the biggest accepted picture, uncompressed,
// with room for its headers and palette.
constexpr uint64_t kBmpMaxFileBytes = kBmpMaxDecodedBytes + 1024 * 1024;

// True when the header (the file's first bytes) describes a picture whose pixel
// data can be in a file of fileSize bytes, whose sides are within kBmpMaxSide and
// whose decoded size is within kBmpMaxDecodedBytes.
bool BmpHeaderFits(const uint8_t* header, size_t headerBytes, uint64_t fileSize);
