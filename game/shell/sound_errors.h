// The texts of the sound library's error codes, as the start-up shows them.
#pragma once

#include <cstdint>

// The text for an error code; "Unknown error" for a code without one.
const char* SoundErrorText(int32_t code);
