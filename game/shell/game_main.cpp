// The entry of Game, step by step: the run options, the run's files, the platform,
// the level argument, the window, the input layer and the main loop.
#include "game/shell/game_main.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/shell/crt_atoi.h"
#include "game/shell/game_settings.h"
#include "game/shell/messages.h"
#include "game/shell/run_options.h"
#include "game/shell/run_outputs.h"
#include "game/shell/screenshots.h"
#include "game/shell/shell.h"
#include "game/shell/state_machine.h"
#include "game/shell/trace.h"
#include "platform/display/window.h"
#include "platform/files/output_stream.h"
#include "platform/files/program_name.h"
#include "platform/platform.h"
#include "platform/system/quit_request.h"
#include "settings/settings_table.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadOptions = 2;
constexpr int kExitUpdateLimit = 3;
constexpr int32_t kLowestLevel = 0;
constexpr int32_t kHighestLevel = kLevelCount;  // 10: the game is over at once

int64_t g_MaxUpdates = 0;  // 0: no limit

// An output that could not be written turns any ending into a failure, with one
// message naming it; the trace's own failure can only be told on stderr.
int EndRun(int code) {
    std::string failure;
    if (OutputFailed(&failure)) {
        code = kExitFailure;  // the trace's exit line says so where it still can
    }
    ReportShotsNotTaken();
    TraceExit(code);
    CloseTrace();
    if (OutputFailed(&failure)) {
        std::fprintf(stderr, "%s: %s\n", ProgramName(), failure.c_str());
        code = kExitFailure;
    }
    ReportOutputsCutShort();
    return code;
}

void LeaveRun(int code) {
    g_Input.Release();
    StopPlatform();
    std::exit(EndRun(code));
}

// The title and intro screens update the input in loops of their own, so the
// screenshot key, the limit and the outputs are looked at after every update wherever
// it happens; the limit and a failed output end the run from there.
void AfterInputUpdate(int64_t updateCount) {
    TakeScreenshotOnKey();
    std::string failure;
    if (OutputFailed(&failure)) {
        LeaveRun(kExitFailure);
    }
    if (g_MaxUpdates > 0 && updateCount >= g_MaxUpdates) {
        std::fprintf(stderr, "%s: %lld input updates reached (--max-updates)\n", ProgramName(),
                     static_cast<long long>(g_MaxUpdates));
        LeaveRun(kExitUpdateLimit);
    }
}

int BadOptions(const std::string& error) {
    std::fprintf(stderr, "%s: %s\n%s", ProgramName(), error.c_str(), RunOptionsUsage().c_str());
    return EndRun(kExitBadOptions);
}

// The input script, then the outputs: an output made before the script is read
// could otherwise be read back as the script.
bool OpenRunFiles(const RunOptions& options, std::string* error) {
    if (!CheckOutputPaths(options, error)) {
        return false;
    }
    if (!options.inputScript.empty() && !g_Input.UseScript(options.inputScript.c_str(), error)) {
        return false;
    }
    // No output may hold the game once it is asked to quit.
    SetOutputWaitHook(QuitRequested);
    if (!options.traceFile.empty() && !OpenTrace(options.traceFile.c_str(), error)) {
        *error = "cannot write the trace file " + options.traceFile + ": " + *error;
        return false;
    }
    TraceGameSettings(options);
    if (!options.recordFile.empty() && !g_Input.Record(options.recordFile.c_str(), error)) {
        *error = "cannot write the input record " + options.recordFile + ": " + *error;
        return false;
    }
    TakeShots(options.shots);
    return true;
}

// The scale as the settings and --scale name it; both take only the scale words.
PictureScale ScaleOfSetting(const std::string& word) {
    constexpr PictureScale kScales[kScaleWordCount] = {PictureScale::Fit, PictureScale::Integer,
                                                       PictureScale::Smooth};  // as the words
    for (int i = 0; i < kScaleWordCount; ++i) {
        if (word == kScaleWords[i]) {
            return kScales[i];
        }
    }
    return PictureScale::Fit;
}

bool StartPlatformFor(const RunOptions& options) {
    g_MaxUpdates = options.maxUpdates;
    SetInputUpdateHook(AfterInputUpdate);
    PlatformOptions platform;
    platform.headless = options.headless;
    platform.windowed = options.windowed;
    platform.scale = ScaleOfSetting(options.scale);
    platform.appId = BRUMBIX_APP_ID;
    if (!StartPlatform(platform)) {
        std::fprintf(stderr, "%s: %s\n", ProgramName(), GetPlatformStartError());
        return false;
    }
    return true;
}

// The level argument, read once with atoi (none: level 0); one outside the tables is
// refused with a message before any window opens.
bool ReadStartLevel(const char* commandLine, int32_t* level) {
    *level = commandLine[0] == '\0' ? kLowestLevel : crt::atoi(commandLine);
    if (*level >= kLowestLevel && *level <= kHighestLevel) {
        return true;
    }
    char text[96];
    std::snprintf(text, sizeof text, "Ung\xFCltiger Level: %d (erlaubt sind 0 bis 10)",
                  static_cast<int>(*level));
    ShowErrorMessage(text, MessageKind::Warning);
    return false;
}

// Every pass takes at most one message, updates the input once and runs the
// current state's handler, until the quit message arrives.
void RunMainLoop() {
    while (PeekGameMessage() != Message::Quit) {
        g_Input.Update();
        DispatchState();
    }
}

}  // namespace

void InitGame(int32_t startLevel) {
    // Without a keyboard the game still runs, with every key reading up.
    g_Input.Create();
    ShowGameCursor(false);
    g_Level = startLevel;
}

int GameMain(int argc, char** argv) {
    SetProgramName(argc > 0 ? argv[0] : nullptr);
    // Before any output is opened: a signal from now on ends the run through its shutdown,
    // with the trace's exit line.
    CatchQuitSignals();
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, &options, &error)) {
        return BadOptions(error);
    }
    if (options.showHelp) {
        std::fputs(RunOptionsUsage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("%s\n", GameVersionText());
        return 0;
    }
    if (!LoadGameSettings(&options, &error)) {
        return BadOptions(error);
    }
    SetRunOptions(options);
    if (!OpenRunFiles(options, &error)) {
        return BadOptions(error);
    }
    ApplyGameSettings();
    if (!StartPlatformFor(options)) {
        return EndRun(kExitFailure);
    }
    const char* commandLine = options.levelGiven ? options.level.c_str() : "";
    int32_t startLevel = kLowestLevel;
    if (!ReadStartLevel(commandLine, &startLevel)) {
        StopPlatform();
        return EndRun(kExitFailure);
    }
    if (!CreateGameWindow("Brumbix")) {
        std::fprintf(stderr, "%s: the game window could not be opened\n", ProgramName());
        StopPlatform();
        return EndRun(kExitFailure);
    }
    InitGame(startLevel);
    RunMainLoop();

    // A failure message ends the run with 1; otherwise the quit request's code.
    const int code = ErrorMessageShown() ? kExitFailure : GetQuitCode();
    g_Input.Release();
    StopPlatform();
    return EndRun(code);
}
