// The game keys as KeyStates that advance once per update, read from the keyboard and
// the game controllers together or from an input script, optionally recorded as one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input/key_codes.h"
#include "platform/input/key_state.h"

class InputScript;
class InputRecorder;

// Called at the end of every Input::Update with the updates made so far; the game
// checks its run's update limit (--max-updates) there, since the title and intro
// screens update the input in loops of their own. None by default.
using InputUpdateHook = void (*)(int64_t updateCount);
void SetInputUpdateHook(InputUpdateHook hook);

class Input {
  public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Ties the input layer to the game window; false when the keyboard cannot be had.
    bool Create();
    // Reads the keyboard from a script instead of the devices; false with a message
    // naming the script in error when it cannot be read or parsed.
    bool UseScript(const char* fileName, std::string* error);
    // Writes the keyboard seen at every update as an input script.
    bool Record(const char* fileName, std::string* error);
    // Closes the record (if any) and lets go of the devices.
    void Release();
    // True, with the system's reason, once a write to the record has failed, the
    // close in Release included.
    bool RecordFailed(std::string* why) const;

    // Takes the pending window events, reads the keyboard and game controllers (or
    // the script) once; every KeyState advances. While the device is lost
    // nothing changes; when it is regained every KeyState becomes 0.
    void Update();
    // KeyState of a key code; 0 outside 0 ... 269.
    int GetKeyState(int code) const;
    // Updates made so far.
    int64_t GetUpdateCount() const { return updateCount_; }
    // True when the keys come from an input script, not from the devices.
    bool ReadsScript() const { return script_ != nullptr; }
    // True while the device is lost (the window, or the script, has no focus): the
    // KeyStates then stay as they were.
    bool DeviceLost() const { return created_ && !acquired_; }

  private:
    bool ReadDevices(bool down[kKeyCount], bool* focused);
    // The pause and screenshot keys read down for every press the events counted, one
    // update each with an update up between, also where the keyboard's state, read at
    // this update, no longer shows it.
    void AddKeyPresses(bool down[kKeyCount]) const;
    void Advance();
    uint8_t states_[kKeyCount] = {};
    // The keyboard as the script has described it so far.
    bool scriptDown_[kKeyCount] = {};
    bool scriptFocused_ = true;
    bool acquired_ = false;
    bool created_ = false;
    int64_t updateCount_ = 0;
    std::unique_ptr<InputScript> script_;
    std::unique_ptr<InputRecorder> recorder_;
    std::string recordFailure_;  // kept once the recorder is closed
};
