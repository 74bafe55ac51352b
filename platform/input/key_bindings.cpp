// The key bindings: actions to game key codes, keys held as SDL key codes and looked
// up in the keyboard state through the current keyboard layout.
#include "platform/input/key_bindings.h"

#include <SDL.h>

#include "platform/input/key_codes.h"

namespace {

struct KeyAction {
    const char* name;
    int code;
    std::vector<const char*> defaultKeys;
};

const std::vector<KeyAction>& Actions() {
    static const std::vector<KeyAction> actions = {
        {"left", kKeyLeft, {"Left"}},
        {"right", kKeyRight, {"Right"}},
        {"jump", kKeyUp, {"Up"}},
        {"enter", kKeyEnter, {"Return"}},
        {"escape", kKeyEscape, {"Escape"}},
        {"pause", kKeyPause, {"P", "Pause"}},
        {"screenshot", kKeyScreenshot, {"F12", "PrintScreen"}},
    };
    return actions;
}

// The keys of every action, in the order of the table.
std::vector<std::vector<SDL_Keycode>>& Bindings() {
    static std::vector<std::vector<SDL_Keycode>> bindings;
    if (bindings.empty()) {
        for (const KeyAction& action : Actions()) {
            std::vector<SDL_Keycode> keys;
            for (const char* name : action.defaultKeys) {
                keys.push_back(SDL_GetKeyFromName(name));
            }
            bindings.push_back(keys);
        }
    }
    return bindings;
}

int ActionIndex(const std::string& name) {
    for (size_t i = 0; i < Actions().size(); ++i) {
        if (name == Actions()[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::vector<std::string> KeyActionNames() {
    std::vector<std::string> names;
    for (const KeyAction& action : Actions()) {
        names.push_back(action.name);
    }
    return names;
}

std::vector<std::string> KeyBindingNames(const std::string& action) {
    std::vector<std::string> names;
    const int index = ActionIndex(action);
    if (index >= 0) {
        for (SDL_Keycode key : Bindings()[index]) {
            names.push_back(SDL_GetKeyName(key));
        }
    }
    return names;
}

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
    Bindings()[index] = keys;
    return true;
}

void ResetKeyBindings() {
    Bindings().clear();
}

void ReadBoundKeys(const unsigned char* keyboardState, int count, bool down[]) {
    const std::vector<KeyAction>& actions = Actions();
    const std::vector<std::vector<SDL_Keycode>>& bindings = Bindings();
    for (size_t i = 0; i < actions.size(); ++i) {
        for (SDL_Keycode key : bindings[i]) {
            // The layout decides which physical key carries the name, and it can
            // change while the game runs.
            const SDL_Scancode scancode = SDL_GetScancodeFromKey(key);
            if (scancode != SDL_SCANCODE_UNKNOWN && scancode < count &&
                keyboardState[scancode] != 0) {
                down[actions[i].code] = true;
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
