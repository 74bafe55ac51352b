// Helpers of the object tests: an independent copy of the game's random number
// generator to predict its choices, and a trace capture to see the sounds played.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/trace_capture.h"

// The Microsoft C runtime generator, written out again from its definition.
class ReferenceRandom {
  public:
    explicit ReferenceRandom(uint32_t seed) : state_(seed) {}
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

  private:
    uint32_t state_;
};

// Captures the trace for the life of the object; Sounds() ends the capture and lists
// the files of its sound lines in order.
class SoundCapture {
  public:
    std::vector<std::string> Sounds() {
        std::vector<std::string> files;
        for (const nlohmann::json& entry : trace_.Lines("sound")) {
            files.push_back(entry.value("file", ""));
        }
        return files;
    }

  private:
    TraceCapture trace_;
};
