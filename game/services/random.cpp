// The game's own random generator, the one of the classic Microsoft C runtime, so a
// seed replays the same game on every system.
#include "game/services/random.h"

namespace crt {

namespace {
uint32_t g_RandomState = 1;
}

void srand(uint32_t seed) {
    g_RandomState = seed;
}

int rand() {
    // Unsigned arithmetic wraps at 32 bits as the generator expects.
    g_RandomState = g_RandomState * 214013u + 2531011u;
    return static_cast<int>((g_RandomState >> 16) & 0x7FFFu);
}

}  // namespace crt
