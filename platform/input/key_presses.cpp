// The presses of the game's own keys, counted between two input updates.
#include "platform/input/key_presses.h"

#include "platform/input/key_bindings.h"
#include "platform/input/key_codes.h"

// Turns presses of physical keys into counts of game-key presses: the bindings say which game keys
// a scancode stands for, and each counter in g_presses shares its index with kPressedKeys.
const int kPressedKeys[kPressedKeyCount] = {kKeyPause, kKeyScreenshot};

namespace {

int g_presses[kPressedKeyCount] = {};

int PressedKeyIndex(int code) {
    for (int i = 0; i < kPressedKeyCount; ++i) {
        if (kPressedKeys[i] == code) {
            return i;
        }
    }
    return -1;
}

}  // namespace

void NoteKeyPress(int scancode) {
    // ReadBoundKey marks by game key code, hence kKeyCount entries; a key bound to both actions
    // raises both counters by one.
    bool down[kKeyCount] = {};
    ReadBoundKey(scancode, down);
    for (int i = 0; i < kPressedKeyCount; ++i) {
        g_presses[i] += down[kPressedKeys[i]] ? 1 : 0;
    }
}

int PendingKeyPresses(int code) {
    const int index = PressedKeyIndex(code);
    return index >= 0 ? g_presses[index] : 0;
}

bool TakeKeyPress(int code) {
    const int index = PressedKeyIndex(code);
    // After two presses this succeeds twice, then fails.
    if (index < 0 || g_presses[index] == 0) {
        return false;
    }
    --g_presses[index];
    return true;
}

void ClearKeyPresses() {
    for (int& presses : g_presses) {
        presses = 0;
    }
}
