// The C library's atoi as the game reads its command line and the music table:
// leading white space, an optional sign, then decimal digits up to the first other
// character; no digits give 0.
#pragma once

#include <cstdint>

namespace crt {

// Values beyond the 32-bit range saturate instead of overflowing.
int32_t atoi(const char* text);

}  // namespace crt
