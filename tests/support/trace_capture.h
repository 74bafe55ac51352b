// The game's trace captured in-process, for tests that call game code directly: the
// trace is opened into a temporary folder of its own for the life of the capture.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

class TraceCapture {
  public:
    TraceCapture();
    // Closes the trace if it is still open.
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // False when the trace could not be opened.
    bool Opened() const { return opened_; }
    // Closes the trace (the game's writers then write nothing) and returns its text.
    std::string Text();
    // Closes the trace and returns its lines whose "t" is type, in order.
    std::vector<nlohmann::json> Lines(const std::string& type);

  private:
    void Close();

    TempFolder folder_;
    bool opened_ = false;
    bool open_ = false;
};
