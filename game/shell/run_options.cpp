// Reading the run options; every value is checked in full.
#include "game/shell/run_options.h"

#include <cstring>

#include "platform/files/output_file.h"

namespace {

// A whole decimal number without sign in 0 ... limit.
bool ReadCount(const char* text, uint64_t limit, uint64_t* value) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    uint64_t result = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (result > (limit - digit) / 10) {
            return false;
        }
        result = result * 10 + digit;
    }
    *value = result;
    return true;
}

}  // namespace

const char* RunOptionsUsage() {
    return "usage: Game [--window] [--headless] [--seed N] [--input FILE] [--record FILE]\n"
           "            [--trace FILE] [--shot N:FILE]... [--max-updates N] [level]\n";
}

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error) {
    *options = RunOptions{};
    bool maxUpdatesGiven = false;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.compare(0, 2, "--") != 0) {
            break;
        }
        // The options that take a value read it from the next argument.
        const bool takesValue = arg == "--seed" || arg == "--input" || arg == "--record" ||
                                arg == "--trace" || arg == "--shot" || arg == "--max-updates";
        const char* value = nullptr;
        if (takesValue) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (arg == "--window") {
            options->windowed = true;
        } else if (arg == "--headless") {
            options->headless = true;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!ReadCount(value, 0xFFFFFFFFu, &seed)) {
                *error =
                    std::string("--seed needs a number from 0 to 4294967295, not '") + value + "'";
                return false;
            }
            options->seedGiven = true;
            options->seed = static_cast<uint32_t>(seed);
        } else if (arg == "--input" || arg == "--record" || arg == "--trace") {
            if (*value == '\0') {
                *error = arg + " needs a file name";
                return false;
            }
            std::string& target = arg == "--input"    ? options->inputScript
                                  : arg == "--record" ? options->recordFile
                                                      : options->traceFile;
            target = value;
        } else if (arg == "--shot") {
            const char* colon = std::strchr(value, ':');
            uint64_t flip = 0;
            if (colon == nullptr || colon[1] == '\0' ||
                !ReadCount(std::string(value, colon).c_str(), 0x7FFFFFFF, &flip)) {
                *error = std::string("--shot needs N:FILE, not '") + value + "'";
                return false;
            }
            if (PictureKindOf(colon + 1) == PictureKind::kUnknown) {
                *error =
                    std::string("--shot ") + value + ": only .bmp and .png pictures are written";
                return false;
            }
            options->shots.push_back(ShotRequest{static_cast<int>(flip), colon + 1});
        } else if (arg == "--max-updates") {
            uint64_t limit = 0;
            if (!ReadCount(value, 0x7FFFFFFFFFFFFFFFull, &limit) || limit == 0) {
                *error = std::string("--max-updates needs a number above 0, not '") + value + "'";
                return false;
            }
            options->maxUpdates = static_cast<int64_t>(limit);
            maxUpdatesGiven = true;
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    if (i < argc) {
        options->levelGiven = true;
        options->level = argv[i++];
    }
    if (i < argc) {
        *error = std::string("unexpected argument '") + argv[i] + "' after the level";
        return false;
    }
    if (options->headless && !maxUpdatesGiven) {
        options->maxUpdates = kHeadlessMaxUpdates;
    }
    return true;
}

namespace {
RunOptions g_RunOptions;
}

void SetRunOptions(const RunOptions& options) {
    g_RunOptions = options;
}

const RunOptions& GetRunOptions() {
    return g_RunOptions;
}
