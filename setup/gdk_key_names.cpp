// Keys that type a character are named by it (letters in upper case, as SDL does); the others
// come from a table.
#include "setup/gdk_key_names.h"

#include <gdk/gdk.h>

#include "setup/setup_file.h"

namespace {

// Pairs a GDK key value with the name written to the settings file, so the spelling has to be
// SDL's exactly.
struct NamedKey {
    unsigned keyval;
    const char* sdlName;
};

// Searched before any character lookup. The keypad digits need their rows because GDK gives them a
// character too: without its row, keypad 1 would be named "1" like the key in the top row. Two
// values may share a name: layouts with AltGr report the right Alt key as ISO_Level3_Shift.
constexpr NamedKey kNamedKeys[] = {
    {GDK_KEY_Left, "Left"},
    {GDK_KEY_Right, "Right"},
    {GDK_KEY_Up, "Up"},
    {GDK_KEY_Down, "Down"},
    {GDK_KEY_Return, "Return"},
    {GDK_KEY_Escape, "Escape"},
    {GDK_KEY_space, "Space"},
    {GDK_KEY_Tab, "Tab"},
    {GDK_KEY_BackSpace, "Backspace"},
    {GDK_KEY_Delete, "Delete"},
    {GDK_KEY_Insert, "Insert"},
    {GDK_KEY_Home, "Home"},
    {GDK_KEY_End, "End"},
    {GDK_KEY_Page_Up, "PageUp"},
    {GDK_KEY_Page_Down, "PageDown"},
    {GDK_KEY_Pause, "Pause"},
    {GDK_KEY_Print, "PrintScreen"},
    {GDK_KEY_Scroll_Lock, "ScrollLock"},
    {GDK_KEY_Caps_Lock, "CapsLock"},
    {GDK_KEY_Num_Lock, "Numlock"},
    {GDK_KEY_Menu, "Menu"},
    {GDK_KEY_Shift_L, "Left Shift"},
    {GDK_KEY_Shift_R, "Right Shift"},
    {GDK_KEY_Control_L, "Left Ctrl"},
    {GDK_KEY_Control_R, "Right Ctrl"},
    {GDK_KEY_Alt_L, "Left Alt"},
    {GDK_KEY_Alt_R, "Right Alt"},
    {GDK_KEY_ISO_Level3_Shift, "Right Alt"},
    {GDK_KEY_Super_L, "Left GUI"},
    {GDK_KEY_Super_R, "Right GUI"},
    {GDK_KEY_KP_Enter, "Keypad Enter"},
    {GDK_KEY_KP_Add, "Keypad +"},
    {GDK_KEY_KP_Subtract, "Keypad -"},
    {GDK_KEY_KP_Multiply, "Keypad *"},
    {GDK_KEY_KP_Divide, "Keypad /"},
    {GDK_KEY_KP_Decimal, "Keypad ."},
    {GDK_KEY_KP_0, "Keypad 0"},
    {GDK_KEY_KP_1, "Keypad 1"},
    {GDK_KEY_KP_2, "Keypad 2"},
    {GDK_KEY_KP_3, "Keypad 3"},
    {GDK_KEY_KP_4, "Keypad 4"},
    {GDK_KEY_KP_5, "Keypad 5"},
    {GDK_KEY_KP_6, "Keypad 6"},
    {GDK_KEY_KP_7, "Keypad 7"},
    {GDK_KEY_KP_8, "Keypad 8"},
    {GDK_KEY_KP_9, "Keypad 9"},
    {GDK_KEY_F1, "F1"},
    {GDK_KEY_F2, "F2"},
    {GDK_KEY_F3, "F3"},
    {GDK_KEY_F4, "F4"},
    {GDK_KEY_F5, "F5"},
    {GDK_KEY_F6, "F6"},
    {GDK_KEY_F7, "F7"},
    {GDK_KEY_F8, "F8"},
    {GDK_KEY_F9, "F9"},
    {GDK_KEY_F10, "F10"},
    {GDK_KEY_F11, "F11"},
    {GDK_KEY_F12, "F12"},
};

}  // namespace

std::string SdlKeyNameOfGdkKey(unsigned keyval) {
    for (const NamedKey& key : kNamedKeys) {
        if (key.keyval == keyval) {
            return key.sdlName;
        }
    }
    // A key without a character yields 0, which the test below refuses along with the controls and
    // the space.
    gunichar character = gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval));
    if (character <= ' ' || character == ',' || character == '#' || character == 0x7f) {
        return std::string();
    }
    // Only a to z are raised, so 'q' (0x71) becomes 'Q' (0x51) while a letter such as 'ä' stays in
    // lower case.
    if (character >= 'a' && character <= 'z') {
        character = character - 'a' + 'A';
    }
    // g_unichar_to_utf8 writes at most six bytes and no terminator; the zeroed buffer supplies it.
    char utf8[8] = {};
    g_unichar_to_utf8(character, utf8);
    return utf8;
}

// Looks the character up by the same steps as SdlKeyNameOfGdkKey, so the text speaks of the very
// character that was refused there.
std::string UnnamedKeyText(unsigned keyval) {
    return UnnamedKeyTextOf(gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval)));
}
