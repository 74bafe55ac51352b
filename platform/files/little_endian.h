// Little-endian numbers in the headers of outside files (BMP, RIFF/WAVE), read
// byte by byte so that neither alignment nor the machine's byte order matters.
#pragma once

#include <cstdint>

inline uint32_t Read16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
}

inline uint32_t Read32(const uint8_t* p) {
    return Read16(p) | (Read16(p + 2) << 16);
}
