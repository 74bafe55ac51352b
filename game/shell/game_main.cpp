// The entry of Game: run options, the window, the input layer, the start level and
// the main loop, which takes at most one message, updates the input once and runs
// the current state's handler on every pass.
#include "game/shell/game_main.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/shell/crt_atoi.h"
#include "game/shell/messages.h"
#include "game/shell/run_options.h"
#include "game/shell/run_outputs.h"
#include "game/shell/shell.h"
#include "game/shell/trace.h"
#include "platform/display/screen.h"
#include "platform/display/window.h"
#include "platform/platform.h"
#include "platform/system/quit_request.h"

Input g_Input;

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
        std::fprintf(stderr, "Game: %s\n", failure.c_str());
        code = kExitFailure;
    }
    return code;
}

void LeaveRun(int code) {
    g_Input.Release();
    StopPlatform();
    std::exit(EndRun(code));
}

// The title and intro screens update the input in loops of their own, so the limit
// and the outputs are checked after every update wherever it happens, and end the
// run from there.
void CheckUpdateLimit(int64_t updateCount) {
    std::string failure;
    if (OutputFailed(&failure)) {
        LeaveRun(kExitFailure);
    }
    if (g_MaxUpdates > 0 && updateCount >= g_MaxUpdates) {
        std::fprintf(stderr, "Game: %lld input updates reached (--max-updates)\n",
                     static_cast<long long>(g_MaxUpdates));
        LeaveRun(kExitUpdateLimit);
    }
}

int BadOptions(const std::string& error) {
    std::fprintf(stderr, "Game: %s\n%s", error.c_str(), RunOptionsUsage());
    return EndRun(kExitBadOptions);
}

}  // namespace

int InitGame(const char* commandLine) {
    // Without a keyboard the game still runs, with every key reading up.
    g_Input.Create();
    ShowGameCursor(false);
    if (commandLine != nullptr && commandLine[0] != '\0') {
        g_Level = crt::atoi(commandLine);
    }
    return 1;
}

int ExitGame() {
    return 1;
}

int GameMain(int argc, char** argv) {
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, &options, &error)) {
        return BadOptions(error);
    }
    SetRunOptions(options);
    if (!CheckOutputPaths(options, &error)) {
        return BadOptions(error);
    }
    // The script is read before any output is opened: an output made now could
    // otherwise be read back as the script.
    if (!options.inputScript.empty() && !g_Input.UseScript(options.inputScript.c_str(), &error)) {
        return BadOptions(error);
    }
    if (!options.traceFile.empty() && !OpenTrace(options.traceFile.c_str())) {
        return BadOptions("cannot write the trace file " + options.traceFile);
    }
    if (!options.recordFile.empty() && !g_Input.Record(options.recordFile.c_str(), &error)) {
        return BadOptions("cannot record to " + options.recordFile + ": " + error);
    }
    for (const ShotRequest& shot : options.shots) {
        Screen::AddShot(shot.flip, shot.file.c_str());
    }
    g_MaxUpdates = options.maxUpdates;
    SetInputUpdateHook(CheckUpdateLimit);

    PlatformOptions platform;
    platform.headless = options.headless;
    platform.windowed = options.windowed;
    if (!StartPlatform(platform)) {
        std::fprintf(stderr, "Game: %s\n", GetPlatformStartError());
        return EndRun(kExitFailure);
    }

    // A level outside the tables is refused before any window opens.
    const char* commandLine = options.levelGiven ? options.level.c_str() : "";
    if (commandLine[0] != '\0') {
        const int32_t level = crt::atoi(commandLine);
        if (level < kLowestLevel || level > kHighestLevel) {
            char text[96];
            std::snprintf(text, sizeof text, "Ung\xFCltiger Level: %d (erlaubt sind 0 bis 10)",
                          static_cast<int>(level));
            ShowErrorMessage(text, MessageKind::Warning);
            StopPlatform();
            return EndRun(kExitFailure);
        }
    }

    if (!CreateGameWindow("Brumbix")) {
        std::fprintf(stderr, "Game: the game window could not be opened\n");
        StopPlatform();
        return EndRun(kExitFailure);
    }
    InitGame(commandLine);

    for (;;) {
        if (PeekGameMessage() == Message::Quit) {
            break;
        }
        g_Input.Update();
        DispatchState();
    }
    ExitGame();

    // A failure message ends the run with 1; otherwise the quit request's code.
    const int code = ErrorMessageShown() ? kExitFailure : GetQuitCode();
    g_Input.Release();
    StopPlatform();
    return EndRun(code);
}
