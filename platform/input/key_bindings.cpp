// The key bindings: actions to game key codes, keys held as SDL key codes and looked
// up in the keyboard state through the current keyboard layout. The keys come from
// the game; the default ones are the settings'.
#include "platform/input/key_bindings.h"

#include <SDL.h>

#include "platform/input/key_codes.h"

namespace {

struct KeyAction {
    const char* name;
    int code;
};

constexpr KeyAction kActions[] = {
    {"left", kKeyLeft},
    {"right", kKeyRight},
    {"jump", kKeyUp},
    {"enter", kKeyEnter},
    {"escape", kKeyEscape},
    {"pause", kKeyPause},
    {"screenshot", kKeyScreenshot},
};
constexpr size_t kActionCount = sizeof kActions / sizeof kActions[0];

// The keys of every action, in the order of the table; none until the game binds them.
std::vector<SDL_Keycode> g_Bindings[kActionCount];

int ActionIndex(const std::string& name) {
    for (size_t i = 0; i < kActionCount; ++i) {
        if (name == kActions[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

bool SetKeyBinding(const std::string& action, const std::vector<std::string>& keyNames,
                   std::string* error) {
    const int index = ActionIndex(action);
    if (index < 0) {
        *error = "no action '" + action + "'";
        return false;
    }
    std::vector<SDL_Keycode> keys;
    for (const std::string& name : keyNames) {
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) {
            *error = "no key '" + name + "'";
            return false;
        }
        keys.push_back(key);
    }
    g_Bindings[index] = keys;
    return true;
}

void ReadBoundKeys(const unsigned char* keyboardState, int count, bool down[]) {
    for (size_t i = 0; i < kActionCount; ++i) {
        for (SDL_Keycode key : g_Bindings[i]) {
            // The layout decides which physical key carries the name, and it can
            // change while the game runs.
            const SDL_Scancode scancode = SDL_GetScancodeFromKey(key);
            if (scancode != SDL_SCANCODE_UNKNOWN && scancode < count &&
                keyboardState[scancode] != 0) {
                down[kActions[i].code] = true;
            }
        }
    }
}

void ReadBoundKey(int scancode, bool down[]) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    unsigned char keyboardState[SDL_NUM_SCANCODES] = {};
    keyboardState[scancode] = 1;
    ReadBoundKeys(keyboardState, SDL_NUM_SCANCODES, down);
}
