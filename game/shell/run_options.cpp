// Reading the run options from one table; every value is checked in full.
#include "game/shell/run_options.h"

#include <algorithm>
#include <cstring>

#include "platform/files/output_file.h"
#include "platform/files/program_name.h"
#include "settings/settings_table.h"

#ifndef BRUMBIX_VERSION
#error "BRUMBIX_VERSION comes from the project's version in CMake"
#endif

namespace {

// A whole decimal number without sign in 0 ... limit.
bool ReadCount(const char* text, uint64_t limit, uint64_t* value) {
    // Demanding a first digit refuses null, empty text, signs and leading spaces at once. Leading
    // zeros pass, so 007 reads as 7.
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    uint64_t result = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        // Tests before multiplying, so result can neither pass limit nor wrap. With limit
        // 4294967295 and result 429496729, a digit 5 gives (limit - 5) / 10 = 429496729 and is
        // accepted; a digit 6 gives 429496728 and is refused. The limit must be at least 9, or the
        // subtraction would wrap.
        if (result > (limit - digit) / 10) {
            return false;
        }
        result = result * 10 + digit;
    }
    *value = result;
    return true;
}

// Clears the opposite flag, as SetFullscreen does, so the two are never both true and the last one
// on the command line wins.
bool SetWindow(const char*, RunOptions* options, std::string*) {
    options->windowed = true;
    options->fullscreen = false;
    return true;
}

bool SetFullscreen(const char*, RunOptions* options, std::string*) {
    options->fullscreen = true;
    options->windowed = false;
    return true;
}

// The options that only switch something on.
template <bool RunOptions::*flag>
bool SetFlag(const char*, RunOptions* options, std::string*) {
    options->*flag = true;
    return true;
}

// The value is not null here: ParseRunOptions passes an argument to every option whose table entry
// has a valueName.
bool SetSeed(const char* value, RunOptions* options, std::string* error) {
    uint64_t seed = 0;
    if (!ReadCount(value, 0xFFFFFFFFu, &seed)) {
        *error = std::string("--seed needs a number from 0 to 4294967295, not '") + value + "'";
        return false;
    }
    // Recorded apart from the number, so that --seed 0 differs from no seed at all.
    options->seedGiven = true;
    options->seed = static_cast<uint32_t>(seed);
    return true;
}

// Refusing the empty name matters because an empty string in RunOptions stands for an option that
// was not given.
bool SetFileName(const char* option, const char* value, std::string* target, std::string* error) {
    if (*value == '\0') {
        *error = std::string(option) + " needs a file name";
        return false;
    }
    *target = value;
    return true;
}

bool SetInput(const char* value, RunOptions* options, std::string* error) {
    return SetFileName("--input", value, &options->inputScript, error);
}

bool SetRecord(const char* value, RunOptions* options, std::string* error) {
    return SetFileName("--record", value, &options->recordFile, error);
}

bool SetTrace(const char* value, RunOptions* options, std::string* error) {
    return SetFileName("--trace", value, &options->traceFile, error);
}

bool SetConfig(const char* value, RunOptions* options, std::string* error) {
    return SetFileName("--config", value, &options->configFile, error);
}

bool AddShot(const char* value, RunOptions* options, std::string* error) {
    // Splits at the first colon, so the file name may contain more of them: 5:C:/a.png means flip
    // 5 and the file C:/a.png.
    const char* colon = std::strchr(value, ':');
    uint64_t flip = 0;
    // The null test must come first, since the number is copied from the range that ends at the
    // colon. An empty number, as in :a.png, is refused by ReadCount.
    if (colon == nullptr || colon[1] == '\0' ||
        !ReadCount(std::string(value, colon).c_str(), 0x7FFFFFFF, &flip)) {
        *error = std::string("--shot needs N:FILE, not '") + value + "'";
        return false;
    }
    if (PictureKindOf(colon + 1) == PictureKind::kUnknown) {
        *error = std::string("--shot ") + value + ": only .bmp and .png pictures are written";
        return false;
    }
    // Appends, so repeated --shot options add up. The limit given to ReadCount keeps the flip
    // number within int.
    options->shots.push_back(ShotRequest{static_cast<int>(flip), colon + 1});
    return true;
}

bool SetMaxUpdates(const char* value, RunOptions* options, std::string* error) {
    uint64_t limit = 0;
    // Zero is refused because a maxUpdates of 0 means that no limit was set.
    if (!ReadCount(value, 0x7FFFFFFFFFFFFFFFull, &limit) || limit == 0) {
        *error = std::string("--max-updates needs a number above 0, not '") + value + "'";
        return false;
    }
    options->maxUpdates = static_cast<int64_t>(limit);
    return true;
}

bool SetScale(const char* value, RunOptions* options, std::string* error) {
    std::string words;  // "fit, integer or smooth"
    // Compares and collects the words in one pass; the collected list is used only when no word
    // matched.
    for (int i = 0; i < kScaleWordCount; ++i) {
        if (std::strcmp(value, kScaleWords[i]) == 0) {
            options->scale = value;
            return true;
        }
        words += (i == 0                    ? ""
                  : i + 1 < kScaleWordCount ? ", "
                                            : " or ") +
                 std::string(kScaleWords[i]);
    }
    *error = "--scale needs " + words + ", not '" + value + "'";
    return false;
}

// Matches whole names and is case-sensitive, so --seed=5 is unknown and the value must be a
// separate argument. The returned pointer stays valid because the table is static.
const RunOptionSpec* FindOption(const std::string& arg) {
    for (const RunOptionSpec& option : RunOptionTable()) {
        if (arg == option.name || (option.shortName != nullptr && arg == option.shortName)) {
            return &option;
        }
    }
    return nullptr;
}

// A single dash and a letter ("-window", "-x") is no level anyone means: atoi would
// read it as level 0. A dash and a digit ("-1") stays a level, refused later.
bool IsSingleDashWord(const std::string& arg) {
    // The size test guards arg[1] and lets a lone dash through as a level argument.
    return arg.size() >= 2 && arg[0] == '-' &&
           ((arg[1] >= 'a' && arg[1] <= 'z') || (arg[1] >= 'A' && arg[1] <= 'Z'));
}

// "-h" is the one short option; other single-dash words are refused as options.
bool LooksLikeOption(const std::string& arg) {
    return arg.compare(0, 2, "--") == 0 || IsSingleDashWord(arg);
}

// The refusal of an option not in the table, with the long option it resembles: the
// same word after two dashes, else the one option that a single letter begins.
std::string UnknownOption(const std::string& arg) {
    std::string error = "unknown option " + arg;
    if (arg.compare(0, 2, "--") == 0) {
        return error;
    }
    // One more dash turns -window into --window, which the loop can compare with the table names
    // directly.
    const std::string doubled = "-" + arg;
    const RunOptionSpec* resembled = nullptr;
    int beginners = 0;
    for (const RunOptionSpec& option : RunOptionTable()) {
        if (doubled == option.name) {
            return error + " (did you mean " + option.name + "?)";
        }
        // Index 2 is the first letter after the two dashes, so each long name must have one. For
        // -w only --window counts; for -s, --scale, --seed and --shot all do, and the general hint
        // is given instead.
        if (arg.size() == 2 && option.name[2] == arg[1]) {
            resembled = &option;
            ++beginners;
        }
    }
    if (beginners == 1) {
        return error + " (did you mean " + resembled->name + "?)";
    }
    return error + " (the long options begin with two dashes, as in --window)";
}

}  // namespace

// The one list behind parsing, the usage text and the suggestions. A new option needs an entry
// here, and its valueName decides whether ParseRunOptions consumes the next argument; without one,
// apply receives null.
const std::vector<RunOptionSpec>& RunOptionTable() {
    static const std::vector<RunOptionSpec> table = {
        {"--window", nullptr, nullptr, "play in a window instead of full-screen", SetWindow},
        {"--fullscreen", nullptr, nullptr, "play full-screen, whatever the settings say",
         SetFullscreen},
        {"--scale", nullptr, "fit|integer|smooth", "how the picture fills the window or screen",
         SetScale},
        {"--nosound", nullptr, nullptr, "play without a sound device, silently",
         SetFlag<&RunOptions::noSound>},
        {"--config", nullptr, "FILE", "read the settings from FILE", SetConfig},
        {"--headless", nullptr, nullptr, "no window, no sound device, a virtual clock (for tests)",
         SetFlag<&RunOptions::headless>},
        {"--seed", nullptr, "N", "seed the random numbers with N instead of the clock", SetSeed},
        {"--input", nullptr, "FILE", "read the keys from an input script", SetInput},
        {"--record", nullptr, "FILE", "write the keys seen as an input script", SetRecord},
        {"--trace", nullptr, "FILE", "write a trace of the game (JSON Lines)", SetTrace},
        {"--shot", nullptr, "N:FILE", "save the picture after flip N (.bmp or .png); repeatable",
         AddShot},
        {"--max-updates", nullptr, "N", "end with exit code 3 after N input updates",
         SetMaxUpdates},
        {"--help", "-h", nullptr, "show this text", SetFlag<&RunOptions::showHelp>},
        {"--version", nullptr, nullptr, "show the version", SetFlag<&RunOptions::showVersion>},
    };
    return table;
}

// Gives "-h, --help" for an option with a short name and "--seed N" for one with a value.
std::string RunOptionSynopsis(const RunOptionSpec& option) {
    std::string text;
    if (option.shortName != nullptr) {
        text = std::string(option.shortName) + ", ";
    }
    text += option.name;
    if (option.valueName != nullptr) {
        text += std::string(" ") + option.valueName;
    }
    return text;
}

std::string RunOptionsUsage() {
    constexpr size_t kColumn = 30;
    std::string text = std::string("usage: ") + ProgramName() + " [options] [level]\n";
    for (const RunOptionSpec& option : RunOptionTable()) {
        std::string line = "  " + RunOptionSynopsis(option);
        // Pads to column 30, or to two spaces past a longer synopsis. The line for --scale is 28
        // characters long, so it just fits with its two spaces.
        line.resize(std::max(kColumn, line.size() + 2), ' ');
        text += line + option.usage + "\n";
    }
    std::string level = "  level";
    level.resize(kColumn, ' ');
    return text + level + "the level to start at, 0 to 9 (default 0)\n";
}

const char* GameVersionText() {
    // The literals are joined at compile time, so BRUMBIX_VERSION must be defined as a quoted
    // string.
    return "brumbix " BRUMBIX_VERSION;
}

// Stops at the first error and returns false, leaving in *options whatever was read up to then.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error) {
    *options = RunOptions{};
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Only the first double dash is a separator. What follows is taken as the level, even if
        // it looks like an option.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !LooksLikeOption(arg)) {
            if (options->levelGiven) {
                *error = "unexpected argument '" + arg + "' after the level";
                return false;
            }
            options->levelGiven = true;
            // Kept as text; ReadStartLevel converts and checks it later.
            options->level = arg;
            continue;
        }
        const RunOptionSpec* option = FindOption(arg);
        if (option == nullptr) {
            *error = UnknownOption(arg);
            return false;
        }
        // The options that take a value read it from the next argument.
        const char* value = nullptr;
        if (option->valueName != nullptr) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            // Takes the next argument as it stands, even one with dashes: --trace --seed names a
            // trace file "--seed". Advancing i keeps the loop from reading it again as an option.
            value = argv[++i];
        }
        if (!option->apply(value, options, error)) {
            return false;
        }
    }
    // Done after the loop, so the order of --headless and --max-updates does not matter and a
    // given limit is kept.
    if (options->headless && options->maxUpdates == 0) {
        options->maxUpdates = kHeadlessMaxUpdates;
    }
    return true;
}

namespace {
RunOptions g_RunOptions;
}

void SetRunOptions(const RunOptions& options) {
    // Stores a copy, so later changes to the caller's options are not seen here. GameMain calls
    // this after LoadGameSettings, which puts the merged settings into the copy.
    g_RunOptions = options;
}

const RunOptions& GetRunOptions() {
    return g_RunOptions;
}
