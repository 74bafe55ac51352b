// The video driver choice on SDL's list of drivers and the environment.
#include "platform/display/video_driver.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// "evdev" is the dummy driver with evdev input.
constexpr const char* kInvisibleVideoDrivers[] = {"offscreen", "dummy", "evdev"};
// What a user is told to look at when no display is found.
constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY"};

const char* ValueOf(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

bool IsInvisibleVideoDriver(const char* name) {
    for (const char* invisible : kInvisibleVideoDrivers) {
        if (name != nullptr && SDL_strcasecmp(name, invisible) == 0) {
            return true;
        }
    }
    return false;
}

void UseRealVideoDrivers() {
    if (ValueOf("SDL_VIDEODRIVER") != nullptr) {
        return;  // the caller checks what SDL then started
    }
    // Wayland is left out where it cannot connect (no socket named and no runtime
    // folder to find one in): its library would print a complaint of its own.
    const bool waylandPossible = ValueOf("WAYLAND_DISPLAY") != nullptr ||
                                 ValueOf("WAYLAND_SOCKET") != nullptr ||
                                 ValueOf("XDG_RUNTIME_DIR") != nullptr;
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (name == nullptr || IsInvisibleVideoDriver(name) ||
            (!waylandPossible && SDL_strcasecmp(name, "wayland") == 0)) {
            continue;
        }
        list += list.empty() ? "" : ",";
        list += name;
    }
    // Left to itself SDL would fall back to its offscreen driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, list.empty() ? "none" : list.c_str());
}

std::string DescribeMissingDisplay() {
    // e.g. "no display found (DISPLAY not set, WAYLAND_DISPLAY not set); use
    // --headless to run without one"
    std::string text = "no display found (";
    for (const char* variable : kDisplayVariables) {
        const char* value = ValueOf(variable);
        text += variable;
        text += value == nullptr ? std::string(" not set") : std::string("=") + value;
        text += ", ";
    }
    if (const char* forced = ValueOf("SDL_VIDEODRIVER")) {
        text += std::string("SDL_VIDEODRIVER=") + forced + ", ";
    }
    text.resize(text.size() - 2);
    text += "); use --headless to run without one";
    return text;
}
