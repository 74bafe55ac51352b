// PNG files of 24-bit RGB pictures, written by us on zlib: the same pixels give the
// same bytes on every system.
#pragma once

#include <cstdint>
#include <vector>

// The PNG file of a width x height picture of 8-bit R, G, B bytes, pitch bytes from
// one row to the next; empty when the picture is empty or cannot be compressed.
std::vector<uint8_t> EncodePng(const uint8_t* rgb, int width, int height, int pitch);
