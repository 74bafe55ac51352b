// The input layer: the KeyState machine over the SDL keyboard and game controllers, or
// an input script.
#include "platform/input/input.h"

#include <SDL.h>

#include <cstring>

#include "platform/display/window.h"
#include "platform/input/events.h"
#include "platform/input/game_controllers.h"
#include "platform/input/input_script.h"
#include "platform/input/key_bindings.h"
#include "platform/input/key_presses.h"
#include "platform/input/test_pad.h"

namespace {

struct KeyName {
    SDL_Scancode scancode;
    int code;
};

// The input layer's own numbering of the keys that are no game key by default; the
// game keys come from the key bindings, and the keypad keeps codes of its own.
constexpr KeyName kKeyTable[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_APOSTROPHE, 39},
    {SDL_SCANCODE_COMMA, 44},
    {SDL_SCANCODE_MINUS, 45},
    {SDL_SCANCODE_PERIOD, 46},
    {SDL_SCANCODE_SLASH, 47},
    {SDL_SCANCODE_0, 48},
    {SDL_SCANCODE_1, 49},
    {SDL_SCANCODE_2, 50},
    {SDL_SCANCODE_3, 51},
    {SDL_SCANCODE_4, 52},
    {SDL_SCANCODE_5, 53},
    {SDL_SCANCODE_6, 54},
    {SDL_SCANCODE_7, 55},
    {SDL_SCANCODE_8, 56},
    {SDL_SCANCODE_9, 57},
    {SDL_SCANCODE_SEMICOLON, 59},
    {SDL_SCANCODE_EQUALS, 61},
    {SDL_SCANCODE_A, 65},
    {SDL_SCANCODE_B, 66},
    {SDL_SCANCODE_C, 67},
    {SDL_SCANCODE_D, 68},
    {SDL_SCANCODE_E, 69},
    {SDL_SCANCODE_F, 70},
    {SDL_SCANCODE_G, 71},
    {SDL_SCANCODE_H, 72},
    {SDL_SCANCODE_I, 73},
    {SDL_SCANCODE_J, 74},
    {SDL_SCANCODE_K, 75},
    {SDL_SCANCODE_L, 76},
    {SDL_SCANCODE_M, 77},
    {SDL_SCANCODE_N, 78},
    {SDL_SCANCODE_O, 79},
    {SDL_SCANCODE_P, 80},
    {SDL_SCANCODE_Q, 81},
    {SDL_SCANCODE_R, 82},
    {SDL_SCANCODE_S, 83},
    {SDL_SCANCODE_T, 84},
    {SDL_SCANCODE_U, 85},
    {SDL_SCANCODE_V, 86},
    {SDL_SCANCODE_W, 87},
    {SDL_SCANCODE_X, 88},
    {SDL_SCANCODE_Y, 89},
    {SDL_SCANCODE_Z, 90},
    {SDL_SCANCODE_LEFTBRACKET, 91},
    {SDL_SCANCODE_BACKSLASH, 92},
    {SDL_SCANCODE_RIGHTBRACKET, 93},
    {SDL_SCANCODE_GRAVE, 96},
    {SDL_SCANCODE_DOWN, 137},
    {SDL_SCANCODE_INSERT, 138},
    {SDL_SCANCODE_DELETE, 139},
    {SDL_SCANCODE_HOME, 140},
    {SDL_SCANCODE_END, 141},
    {SDL_SCANCODE_PAGEUP, 142},
    {SDL_SCANCODE_PAGEDOWN, 143},
    {SDL_SCANCODE_F1, 150},
    {SDL_SCANCODE_F2, 151},
    {SDL_SCANCODE_F3, 152},
    {SDL_SCANCODE_F4, 153},
    {SDL_SCANCODE_F5, 154},
    {SDL_SCANCODE_F6, 155},
    {SDL_SCANCODE_F7, 156},
    {SDL_SCANCODE_F8, 157},
    {SDL_SCANCODE_F9, 158},
    {SDL_SCANCODE_F10, 159},
    {SDL_SCANCODE_F11, 160},
    {SDL_SCANCODE_F12, 161},
    {SDL_SCANCODE_KP_0, 200},
    {SDL_SCANCODE_KP_1, 201},
    {SDL_SCANCODE_KP_2, 202},
    {SDL_SCANCODE_KP_3, 203},
    {SDL_SCANCODE_KP_4, 204},
    {SDL_SCANCODE_KP_5, 205},
    {SDL_SCANCODE_KP_6, 206},
    {SDL_SCANCODE_KP_7, 207},
    {SDL_SCANCODE_KP_8, 208},
    {SDL_SCANCODE_KP_9, 209},
    {SDL_SCANCODE_KP_ENTER, 210},
    {SDL_SCANCODE_KP_PLUS, 211},
    {SDL_SCANCODE_KP_MINUS, 212},
    {SDL_SCANCODE_KP_MULTIPLY, 213},
    {SDL_SCANCODE_KP_DIVIDE, 214},
    {SDL_SCANCODE_KP_PERIOD, 215},
    {SDL_SCANCODE_NUMLOCKCLEAR, 216},
    {SDL_SCANCODE_LSHIFT, 240},
    {SDL_SCANCODE_RSHIFT, 241},
    {SDL_SCANCODE_LCTRL, 242},
    {SDL_SCANCODE_RCTRL, 243},
    {SDL_SCANCODE_LALT, 244},
    {SDL_SCANCODE_RALT, 245},
    {SDL_SCANCODE_LGUI, 246},
    {SDL_SCANCODE_RGUI, 247},
    {SDL_SCANCODE_CAPSLOCK, 248},
    {SDL_SCANCODE_SCROLLLOCK, 249},
    {SDL_SCANCODE_PRINTSCREEN, 250},
    {SDL_SCANCODE_PAUSE, 251},
};

InputUpdateHook g_updateHook = nullptr;

}  // namespace

void SetInputUpdateHook(InputUpdateHook hook) {
    g_updateHook = hook;
}

Input::Input() = default;

Input::~Input() {
    Release();
}

bool Input::Create() {
    created_ = script_ != nullptr || SDL_WasInit(SDL_INIT_EVENTS) != 0;
    acquired_ = created_;
    std::memset(states_, 0, sizeof states_);
    return created_;
}

bool Input::UseScript(const char* fileName, std::string* error) {
    auto script = std::make_unique<InputScript>();
    if (!script->Load(fileName, error)) {
        return false;
    }
    script_ = std::move(script);
    std::memset(scriptDown_, 0, sizeof scriptDown_);
    scriptFocused_ = true;
    created_ = true;
    acquired_ = true;
    return true;
}

bool Input::Record(const char* fileName, std::string* error) {
    auto recorder = std::make_unique<InputRecorder>();
    if (!recorder->Open(fileName, error)) {
        return false;
    }
    recorder_ = std::move(recorder);
    return true;
}

void Input::Release() {
    if (recorder_ != nullptr) {
        recorder_->Close(&recordFailure_);
        recorder_.reset();
    }
    created_ = false;
    acquired_ = false;
}

bool Input::RecordFailed(std::string* why) const {
    std::string failure = recordFailure_;
    if (failure.empty() && (recorder_ == nullptr || !recorder_->Failed(&failure))) {
        return false;
    }
    if (why != nullptr) {
        *why = failure;
    }
    return true;
}

bool Input::ReadDevices(bool down[kKeyCount], bool* focused) {
    if (script_ != nullptr) {
        // The script names every key; presses on the keyboard meanwhile are not its.
        ClearKeyPresses();
        script_->Apply(updateCount_, scriptDown_, &scriptFocused_);
        std::memcpy(down, scriptDown_, sizeof scriptDown_);
        *focused = scriptFocused_;
        return true;
    }
    std::memset(down, 0, kKeyCount * sizeof(bool));
    if (!created_ || SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        *focused = false;
        return false;
    }
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // The key of a window chord (Alt+Enter) reads as up until it is let go.
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    count = count < SDL_NUM_SCANCODES ? count : SDL_NUM_SCANCODES;
    for (int scancode = 0; scancode < count; ++scancode) {
        keys[scancode] = KeyTakenByWindow(scancode) ? 0 : state[scancode];
    }
    for (const KeyName& key : kKeyTable) {
        if (key.scancode < count && keys[key.scancode] != 0) {
            down[key.code] = true;
        }
    }
    ReadBoundKeys(keys, count, down);
    ReadGameControllerKeys(down);
    *focused = GameWindowHasFocus();
    if (*focused && acquired_) {
        AddKeyPresses(down);
    } else {
        ClearKeyPresses();
    }
    return true;
}

void Input::AddKeyPresses(bool down[kKeyCount]) const {
    for (int code : kPressedKeys) {
        const bool wasDown = states_[code] == kStatePressed || states_[code] == kStateHeld;
        if (wasDown) {
            // Pressed again since the last update, and so let go in between: the key
            // reads up now, for the press to show in the next update.
            down[code] = down[code] && PendingKeyPresses(code) == 0;
        } else if (TakeKeyPress(code)) {
            // Pressed since the last update, and perhaps let go already.
            down[code] = true;
        }
    }
}

void Input::Update() {
    Advance();
    if (g_updateHook != nullptr) {
        g_updateHook(updateCount_);
    }
}

void Input::Advance() {
    // Quit requests, focus and pads are seen at every update, whatever the source of
    // the keys: an input script replaces the devices, not the window.
    PlayTestPad(updateCount_);
    PumpGameEvents();
    bool down[kKeyCount];
    bool focused = false;
    const bool read = ReadDevices(down, &focused);
    if (recorder_ != nullptr) {
        recorder_->Note(updateCount_, down, read && focused);
    }
    ++updateCount_;
    if (!read) {
        return;
    }
    if (!focused) {
        // The device is lost: this update changes no KeyState.
        acquired_ = false;
        return;
    }
    if (!acquired_) {
        // Regained. The keyboard is had again as soon as the window has the focus,
        // so the first of the attempts succeeds; every key then starts from up.
        acquired_ = true;
        std::memset(states_, 0, sizeof states_);
        return;
    }
    for (int code = 0; code < kKeyCount; ++code) {
        states_[code] = NextKeyState(states_[code], down[code]);
    }
}

int Input::GetKeyState(int code) const {
    if (code < 0 || code >= kKeyCount) {
        return 0;
    }
    return states_[code];
}
