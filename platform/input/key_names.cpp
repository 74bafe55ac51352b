// SDL's key name tables, read without starting SDL.
#include "platform/input/key_names.h"

#include <SDL.h>

std::string LookUpKeyName(const std::string& name) {
    if (name.empty()) {
        return std::string();
    }
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) {
        return std::string();
    }
    return SDL_GetKeyName(key);
}
