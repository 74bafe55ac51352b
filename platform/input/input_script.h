// Input scripts: a text file of key and focus changes by input-update index.
//   <update> <key> down|up       key: 13 27 134 135 136 or enter escape left right up
//                                pause screenshot
//   <update> focus lost|gained
// '#' starts a comment; lines are in ascending order of update.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The largest input script read; a device or FIFO is no script at all.
constexpr uint64_t kInputScriptMaxBytes = 64u * 1024 * 1024;

struct InputEvent {
    int64_t update = 0;
    int key = -1;       // key code, or -1 for a focus change
    bool down = false;  // key pressed (down) or focus gained
};

class InputScript {
  public:
    // Parses the text; false with a message naming the line when it is malformed.
    bool Parse(const std::string& text, std::string* error);
    // Reads the script: a regular file within kInputScriptMaxBytes. A UTF-8 byte
    // order mark at its start is skipped.
    bool Load(const char* fileName, std::string* error);
    // Applies every change due at this update to the key table and focus flag.
    void Apply(int64_t update, bool down[], bool* focused);

  private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

class InputRecorder {
  public:
    ~InputRecorder();
    // False with the reason in *error when the file cannot be written.
    bool Open(const char* fileName, std::string* error);
    // Writes the changes since the last update seen.
    void Note(int64_t update, const bool down[], bool focused);
    // Closes the record; false, with the system's reason, when any write or the
    // close failed (Failed says so as soon as it happens).
    bool Close(std::string* why);
    bool Failed(std::string* why) const;

  private:
    void CheckWrite(bool ok);

    FILE* file_ = nullptr;
    std::string failure_;
    std::vector<bool> last_;
    bool lastFocused_ = true;
};
