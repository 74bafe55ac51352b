// The run options of the game: Game [options] [level]. Options may stand before or after
// the one level argument, which is read later with atoi; "--" ends the options.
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
    // The later of --window and --fullscreen wins; neither leaves it to the settings.
    bool fullscreen = false;
    std::string scale;  // empty: from the settings
    bool noSound = false;
    std::string configFile;    // empty: the default settings file
    bool showHelp = false;     // -h, --help: the usage on stdout, nothing else
    bool showVersion = false;  // --version: the version on stdout, nothing else
};

// One run option: its names, the value it takes, what it sets and its usage line.
// The usage text, the parser and the tests that hold README and man page to it all
// read this table.
struct RunOptionSpec {
    const char* name;       // "--seed"
    const char* shortName;  // "-h", or nullptr
    const char* valueName;  // "N", or nullptr when the option takes no value
    const char* usage;      // what it does, in a few words
    // Stores the option (with its value); false with a message when the value is bad.
    bool (*apply)(const char* value, RunOptions* options, std::string* error);
};

// Every run option, in the order the usage lists them.
const std::vector<RunOptionSpec>& RunOptionTable();
// How the option is written: "--seed N", "-h, --help".
std::string RunOptionSynopsis(const RunOptionSpec& option);

// Reads the arguments after the program name; false with a message in error when
// they are not understood.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);
// The usage text, under the name the game was started by: shown with bad options
// and by --help.
std::string RunOptionsUsage();
// What --version prints: "brumbix 1.0.0".
const char* GameVersionText();

// The options of this run, kept for the start-up (the seed) once they were read.
void SetRunOptions(const RunOptions& options);
const RunOptions& GetRunOptions();
