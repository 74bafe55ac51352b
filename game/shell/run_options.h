// The run options of Game: Game [options] [level]. Options come first; the one
// argument after them is the level, read later with atoi.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int64_t kHeadlessMaxUpdates = 5000000;

struct ShotRequest {
    int flip = 0;  // 0-based index of the flip after which the shot is saved
    std::string file;
};

struct RunOptions {
    bool headless = false;
    bool windowed = false;
    bool seedGiven = false;
    uint32_t seed = 0;
    std::string inputScript;  // empty: the keyboard
    std::string recordFile;   // empty: nothing recorded
    std::string traceFile;    // empty: no trace
    std::vector<ShotRequest> shots;
    int64_t maxUpdates = 0;  // 0: no limit
    bool levelGiven = false;
    std::string level;  // the level argument as typed
};

// Reads the arguments after the program name; false with a message in error when
// they are not understood.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);
// The usage text shown with bad options.
const char* RunOptionsUsage();

// The options of this run, kept for the start-up (the seed) once they were read.
void SetRunOptions(const RunOptions& options);
const RunOptions& GetRunOptions();
