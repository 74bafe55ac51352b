// The KeyState machine's values and its step, once per input update. Plain code without
// SDL, so the game's rules and levelc advance keys exactly as the input layer does.
#pragma once

#include <cstdint>

enum KeyState { kStateUp = 0, kStateReleased = 1, kStatePressed = 2, kStateHeld = 3 };

// The next KeyState from the last one and whether the key is down now.
constexpr uint8_t NextKeyState(uint8_t last, bool down) {
    const bool wasDown = last == kStatePressed || last == kStateHeld;
    if (down) {
        return wasDown ? kStateHeld : kStatePressed;
    }
    return wasDown ? kStateReleased : kStateUp;
}
