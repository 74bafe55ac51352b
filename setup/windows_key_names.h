// Windows' keys as the key names SDL gives the same keys on Windows, so that a key pressed
// in brumbix-setup.exe is written as the game will read it there, on the player's own
// keyboard layout.
#pragma once

#include <cstdint>
#include <string>

// A key as a keyboard message (WM_KEYDOWN, WM_SYSKEYDOWN; WM_KEYUP for Print Screen,
// which Windows sends no key-down for) tells it: the virtual-key code of wParam, and the
// scan code and extended-key bit of lParam.
struct WindowsKey {
    unsigned virtualKey;
    unsigned scanCode;
    bool extended;
};

WindowsKey WindowsKeyOfMessage(uintptr_t wParam, intptr_t lParam);

// SDL's name of the key, or empty for a key the settings cannot name: one SDL has no name
// for, the comma, which separates the names in the file, and '#', which would start a
// comment there. Keys that type a character are named by the character the layout gives
// them (letters in upper case), as SDL does; the others by their place on the keyboard.
std::string SdlKeyNameOfWindowsKey(const WindowsKey& key);

// The character the key types on the current layout without Shift, 0 when none: what
// the dialog names a key by that SdlKeyNameOfWindowsKey cannot name.
uint32_t CharacterOfWindowsKey(const WindowsKey& key);
