// SDL's rules on Windows: a few keys are known by their virtual-key code; every other key
// by its scan code (the extended bit telling the arrows from the keypad's digits), and
// the keys that type characters by what the layout types on them.
#include "setup/windows_key_names.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// A key SDL names by its place on the keyboard: its scan code, extended bit and name.
struct ScanKey {
    unsigned scanCode;
    bool extended;
    const char* name;
};

constexpr ScanKey kScanKeys[] = {
    {0x01, false, "Escape"},      {0x0E, false, "Backspace"}, {0x0F, false, "Tab"},
    {0x1C, false, "Return"},      {0x1D, false, "Left Ctrl"}, {0x2A, false, "Left Shift"},
    {0x36, false, "Right Shift"}, {0x37, false, "Keypad *"},  {0x38, false, "Left Alt"},
    {0x39, false, "Space"},       {0x3A, false, "CapsLock"},  {0x3B, false, "F1"},
    {0x3C, false, "F2"},          {0x3D, false, "F3"},        {0x3E, false, "F4"},
    {0x3F, false, "F5"},          {0x40, false, "F6"},        {0x41, false, "F7"},
    {0x42, false, "F8"},          {0x43, false, "F9"},        {0x44, false, "F10"},
    {0x46, false, "ScrollLock"},  {0x47, false, "Keypad 7"},  {0x48, false, "Keypad 8"},
    {0x49, false, "Keypad 9"},    {0x4A, false, "Keypad -"},  {0x4B, false, "Keypad 4"},
    {0x4C, false, "Keypad 5"},    {0x4D, false, "Keypad 6"},  {0x4E, false, "Keypad +"},
    {0x4F, false, "Keypad 1"},    {0x50, false, "Keypad 2"},  {0x51, false, "Keypad 3"},
    {0x52, false, "Keypad 0"},    {0x53, false, "Keypad ."},  {0x57, false, "F11"},
    {0x58, false, "F12"},         {0x5B, false, "Left GUI"},  {0x5C, false, "Right GUI"},
    {0x5D, false, "Application"}, {0x64, false, "Keypad ="},  {0x65, false, "F14"},
    {0x66, false, "F15"},         {0x67, false, "F16"},       {0x68, false, "F17"},
    {0x69, false, "F18"},         {0x6A, false, "F19"},       {0x1C, true, "Keypad Enter"},
    {0x1D, true, "Right Ctrl"},   {0x35, true, "Keypad /"},   {0x3A, true, "Keypad +"},
    {0x37, true, "PrintScreen"},  {0x38, true, "Right Alt"},  {0x47, true, "Home"},
    {0x48, true, "Up"},           {0x49, true, "PageUp"},     {0x4B, true, "Left"},
    {0x4D, true, "Right"},        {0x4F, true, "End"},        {0x50, true, "Down"},
    {0x51, true, "PageDown"},     {0x52, true, "Insert"},     {0x53, true, "Delete"},
};

// The keys SDL knows by their virtual-key code before it looks at the scan code.
struct VirtualKey {
    unsigned virtualKey;
    const char* name;
};

constexpr VirtualKey kVirtualKeys[] = {
    {VK_PAUSE, "Pause"},
    {VK_NUMLOCK, "Numlock"},
};

// The scan codes of the keys that type characters (a US layout's digits, letters and
// punctuation, and the key beside the left Shift of European keyboards), with what a US
// layout types: SDL's name of the key when the layout types nothing there.
struct CharacterKey {
    unsigned scanCode;
    char usCharacter;
};

constexpr CharacterKey kCharacterKeys[] = {
    {0x02, '1'}, {0x03, '2'},  {0x04, '3'}, {0x05, '4'}, {0x06, '5'}, {0x07, '6'},  {0x08, '7'},
    {0x09, '8'}, {0x0A, '9'},  {0x0B, '0'}, {0x0C, '-'}, {0x0D, '='}, {0x10, 'q'},  {0x11, 'w'},
    {0x12, 'e'}, {0x13, 'r'},  {0x14, 't'}, {0x15, 'y'}, {0x16, 'u'}, {0x17, 'i'},  {0x18, 'o'},
    {0x19, 'p'}, {0x1A, '['},  {0x1B, ']'}, {0x1E, 'a'}, {0x1F, 's'}, {0x20, 'd'},  {0x21, 'f'},
    {0x22, 'g'}, {0x23, 'h'},  {0x24, 'j'}, {0x25, 'k'}, {0x26, 'l'}, {0x27, ';'},  {0x28, '\''},
    {0x29, '`'}, {0x2B, '\\'}, {0x2C, 'z'}, {0x2D, 'x'}, {0x2E, 'c'}, {0x2F, 'v'},  {0x30, 'b'},
    {0x31, 'n'}, {0x32, 'm'},  {0x33, ','}, {0x34, '.'}, {0x35, '/'}, {0x56, '\0'},
};

std::string Utf8Of(uint32_t character) {
    std::string text;
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    return text;
}

const CharacterKey* FindCharacterKey(const WindowsKey& key) {
    for (const CharacterKey& characterKey : kCharacterKeys) {
        if (characterKey.scanCode == key.scanCode) {
            return &characterKey;
        }
    }
    return nullptr;
}

// What the layout types on the key, as SDL asks Windows for it: the scan code's virtual
// key, then that key's character (a dead key's mark, without the flag saying so).
uint32_t LayoutCharacter(unsigned scanCode) {
    const UINT virtualKey = MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK);
    if (virtualKey == 0) {
        return 0;
    }
    return MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR) & 0x7FFF;
}

}  // namespace

WindowsKey WindowsKeyOfMessage(uintptr_t wParam, intptr_t lParam) {
    return {static_cast<unsigned>(wParam), static_cast<unsigned>((lParam >> 16) & 0xFF),
            ((lParam >> 24) & 1) != 0};
}

std::string SdlKeyNameOfWindowsKey(const WindowsKey& key) {
    for (const VirtualKey& virtualKey : kVirtualKeys) {
        if (virtualKey.virtualKey == key.virtualKey) {
            return virtualKey.name;
        }
    }
    // A scan code that has no extended key of its own stands for its plain key.
    for (bool extended : {key.extended, false}) {
        for (const ScanKey& scanKey : kScanKeys) {
            if (scanKey.scanCode == key.scanCode && scanKey.extended == extended) {
                return scanKey.name;
            }
        }
    }
    const uint32_t character = CharacterOfWindowsKey(key);
    if (character <= ' ' || character == ',' || character == '#' || character == 0x7F ||
        (character >= 0x80 && character < 0xA0) || (character >= 0xD800 && character < 0xE000)) {
        return std::string();
    }
    // SDL names letter keys in upper case; the layout gives them so already.
    if (character >= 'a' && character <= 'z') {
        return std::string(1, static_cast<char>(character - 'a' + 'A'));
    }
    return Utf8Of(character);
}

uint32_t CharacterOfWindowsKey(const WindowsKey& key) {
    const CharacterKey* characterKey = FindCharacterKey(key);
    if (characterKey == nullptr) {
        return 0;
    }
    const uint32_t character = LayoutCharacter(key.scanCode);
    return character != 0 ? character : static_cast<unsigned char>(characterKey->usCharacter);
}
