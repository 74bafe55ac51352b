// Game controllers on SDL_GameController: the pads in use, the user's mapping file and
// the table of buttons to game keys.
#include "platform/input/game_controllers.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/outside_file.h"
#include "platform/files/paths.h"
#include "platform/files/user_folders.h"
#include "platform/input/key_codes.h"

namespace {

// A stick this far from its centre (of 32 767) counts as pushed.
constexpr int kStickDeadZone = 8000;
// Far beyond any real mapping database, which is well under a megabyte.
constexpr uint64_t kMappingFileLimit = 16 * 1024 * 1024;

struct ButtonKey {
    bool PadReading::*button;
    int code;
};

// A and Up both jump, so A is the pad's jump as well as its Enter; Start is Enter and
// the pause key (play pauses on it, and Enter resumes).
constexpr ButtonKey kButtonKeys[] = {
    {&PadReading::dpadLeft, kKeyLeft}, {&PadReading::dpadRight, kKeyRight},
    {&PadReading::dpadUp, kKeyUp},     {&PadReading::a, kKeyUp},
    {&PadReading::a, kKeyEnter},       {&PadReading::start, kKeyEnter},
    {&PadReading::start, kKeyPause},   {&PadReading::back, kKeyEscape},
};

std::vector<SDL_GameController*> g_pads;

// gamecontrollerdb.txt in the player's configuration folder.
void AddUserMappings() {
    const std::string folder = GetConfigFolder();
    if (folder.empty()) {
        return;
    }
    const std::string path = JoinPath(folder, "gamecontrollerdb.txt");
    std::string why;
    // Only a regular file of sane size: SDL reads the whole file into memory.
    if (CheckOutsideFile(path.c_str(), kMappingFileLimit, nullptr, &why)) {
        SDL_GameControllerAddMappingsFromFile(path.c_str());
    }
}

PadReading ReadPad(SDL_GameController* pad) {
    const auto pressed = [pad](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(pad, button) != 0;
    };
    PadReading reading;
    reading.dpadLeft = pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    reading.dpadRight = pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    reading.dpadUp = pressed(SDL_CONTROLLER_BUTTON_DPAD_UP);
    reading.a = pressed(SDL_CONTROLLER_BUTTON_A);
    reading.start = pressed(SDL_CONTROLLER_BUTTON_START);
    reading.back = pressed(SDL_CONTROLLER_BUTTON_BACK);
    reading.leftStickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    return reading;
}

}  // namespace

void MapPadToKeys(const PadReading& pad, bool down[]) {
    for (const ButtonKey& entry : kButtonKeys) {
        if (pad.*entry.button) {
            down[entry.code] = true;
        }
    }
    if (pad.leftStickX < -kStickDeadZone) {
        down[kKeyLeft] = true;
    }
    if (pad.leftStickX > kStickDeadZone) {
        down[kKeyRight] = true;
    }
}

void StartGameControllers() {
    // Pad buttons keep their state while another window has the focus; the input
    // layer then treats every key as lost anyway, and the state is right on return.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    // SDL itself reads SDL_GAMECONTROLLERCONFIG as it starts.
    AddUserMappings();
}

void StopGameControllers() {
    for (SDL_GameController* pad : g_pads) {
        SDL_GameControllerClose(pad);
    }
    g_pads.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void OpenGameController(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        return;
    }
    // Opening a pad again hands back the same controller with one more reference.
    for (SDL_GameController* open : g_pads) {
        if (open == pad) {
            SDL_GameControllerClose(pad);
            return;
        }
    }
    g_pads.push_back(pad);
}

void CloseGameController(int32_t instanceId) {
    for (size_t i = 0; i < g_pads.size(); ++i) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(g_pads[i]);
        if (SDL_JoystickInstanceID(joystick) == instanceId) {
            SDL_GameControllerClose(g_pads[i]);
            g_pads.erase(g_pads.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void ReadGameControllerKeys(bool down[]) {
    for (SDL_GameController* pad : g_pads) {
        if (SDL_GameControllerGetAttached(pad)) {
            MapPadToKeys(ReadPad(pad), down);
        }
    }
}
