// Feeds arbitrary command lines to the run options: the input is the arguments after the
// program name, separated by zero bytes. Whatever the arguments, parsing ends with either
// options or a message, and taken options hold only what the arguments said.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/shell/run_options.h"

namespace {

// The input bytes are split into an argument list and laid out as main would receive it, then
// parsed twice into separate RunOptions. The two results must match, and the text fields checked
// afterwards must each equal a whole argument, which shows that the parser neither trims nor
// invents them.
constexpr const char* kTarget = "fuzz_run_options";

// A field added to RunOptions has to be added here too, or a difference in it goes unnoticed.
bool Same(const RunOptions& a, const RunOptions& b) {
    bool shots = a.shots.size() == b.shots.size();
    // Testing shots first skips the loop when the sizes differ, which keeps b.shots[i] in range.
    for (size_t i = 0; shots && i < a.shots.size(); ++i) {
        shots = a.shots[i].flip == b.shots[i].flip && a.shots[i].file == b.shots[i].file;
    }
    return shots && a.headless == b.headless && a.windowed == b.windowed &&
           a.seedGiven == b.seedGiven && a.seed == b.seed && a.inputScript == b.inputScript &&
           a.recordFile == b.recordFile && a.traceFile == b.traceFile &&
           a.maxUpdates == b.maxUpdates && a.levelGiven == b.levelGiven && a.level == b.level;
}

// True when one of the arguments is exactly text.
bool Given(const std::vector<std::string>& args, const std::string& text) {
    for (const std::string& arg : args) {
        if (arg == text) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"Game"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            // Empty arguments in the middle are kept: "a", two zero bytes and "b" give "a", "" and
            // "b".
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty()) {
        args.push_back(current);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        // These pointers reach into the strings of args, so args must not grow or change until the
        // last parse is done. For an empty argument, &arg[0] is its terminating zero.
        argv.push_back(&arg[0]);
    }
    // The closing null matches main's argv and is not counted in argc.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());

    RunOptions options;
    // The second parse starts from untouched options, so if this text survived the first one, the
    // comparison by Same would fail.
    options.level = "left over";
    std::string error;
    if (!ParseRunOptions(argc, argv.data(), &options, &error)) {
        Require(!error.empty(), kTarget, "refused options come with a message");
        return 0;
    }
    Require(error.empty(), kTarget, "taken options leave the message empty");
    RunOptions again;
    Require(ParseRunOptions(argc, argv.data(), &again, &error) && Same(options, again), kTarget,
            "the same arguments give the same options");
    Require(!options.headless || options.maxUpdates > 0, kTarget,
            "a headless run always has an update limit");
    Require(options.maxUpdates >= 0, kTarget, "the update limit is not negative");
    Require(!options.headless || Given(args, "--headless"), kTarget,
            "headless only when asked for");
    // An empty name counts as no script, so only a filled one has to be found among the arguments.
    Require(options.inputScript.empty() || Given(args, options.inputScript), kTarget,
            "the input script is an argument as typed");
    Require(options.traceFile.empty() || Given(args, options.traceFile), kTarget,
            "the trace file is an argument as typed");
    Require(!options.levelGiven || Given(args, options.level), kTarget,
            "the level is an argument as typed");
    for (const ShotRequest& shot : options.shots) {
        Require(shot.flip >= 0 && !shot.file.empty(), kTarget, "a shot has a flip and a file");
    }
    return 0;
}
