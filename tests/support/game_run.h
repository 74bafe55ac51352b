// Runs the real Game in a fresh folder of its own and reads its trace: the harness
// behind every replay test, one launch description for every way a test starts it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

// A temporary working folder with a media/ subfolder, removed when it goes out of scope.
class GameFolder {
  public:
    GameFolder();

    const std::string& Path() const { return folder_.Path(); }
    // Where the run's trace goes: the harness names it when the launch asks for a
    // trace, a test may name it among its own arguments; GameRun::trace is read
    // from here either way.
    std::string TracePath() const { return folder_.File("trace.jsonl"); }
    // Copies every file of the build's media/ folder (made by the build) into media/.
    void CopyBuiltMedia();
    // Writes (or replaces) a file below the folder, e.g. "media/lvl0.map".
    void WriteFile(const std::string& relativePath, const std::string& bytes);
    void RemoveFile(const std::string& relativePath);

  private:
    TempFolder folder_;
};

struct GameRun {
    int exitCode = -1;
    std::string errorText;              // what Game wrote to standard error
    std::vector<nlohmann::json> trace;  // one object per trace line
    long peakRssKb = 0;                 // the largest resident size the run reached

    // The trace lines whose "t" is type, in order.
    std::vector<nlohmann::json> Lines(const std::string& type) const;
};

// How Game is started: Game [--headless] [--seed N] [--trace <folder>/trace.jsonl]
// [--input <script>] args..., with the extra environment. The program runs as bin/Game
// of the folder, in the folder, with $XDG_DATA_DIRS set to its data/, so it finds no
// media but the folder's own; the extra environment comes after that.
struct GameLaunch {
    GameLaunch() = default;
    // The common launch: a script and further arguments, everything else as below.
    GameLaunch(std::string script, std::vector<std::string> args = {})
        : script(std::move(script)), args(std::move(args)) {}

    // The input script's text, written to the folder and given as --input when not
    // empty.
    std::string script;
    // Further arguments, after those above.
    std::vector<std::string> args;
    // --seed; without one the game seeds from the clock.
    std::optional<unsigned> seed = 1u;
    // Entries "NAME=value", or "NAME" to remove NAME.
    std::vector<std::string> env;
    // SDL's dummy drivers and the virtual clock; false for a real window.
    bool headless = true;
    // --trace folder.TracePath(); false for a test that gives its own outputs.
    bool trace = true;
    // Caps the run at kGameAddressSpaceCap bytes of address space, as a machine
    // short of memory would; builds with AddressSanitizer, which reserves terabytes
    // of shadow memory, run uncapped (peakRssKb still tells what the run took).
    bool capAddressSpace = false;
    // A run still going after this long is stuck: it is killed and the test fails.
    int timeLimitSeconds = 300;
    // A program that starts Game and watches it, with its arguments, e.g. {"timeout",
    // "600"}; found on PATH. Signals then go to it, and the time limit ends its whole
    // process group.
    std::vector<std::string> wrapper;
    // RLIMIT_FSIZE in bytes (0: none), with SIGXFSZ ignored: a write past it fails with
    // EFBIG as one on a full disk fails with ENOSPC, and no root is needed to cause it.
    unsigned long long fileSizeLimit = 0;
};
constexpr unsigned long long kGameAddressSpaceCap = 512ull * 1024 * 1024;
// True when the cap of GameLaunch is applied in this build.
bool AddressSpaceCapApplies();

// The run's default settings file, relative to its folder: the start points the
// system's settings folder ($XDG_CONFIG_HOME, %APPDATA%) at config/ there, and the
// game adds its own folder's name as that system spells it (game_process_*.cpp).
extern const char kRunSettingsFile[];

// Runs Game as launch says in folder and waits for its end.
GameRun RunGame(const GameFolder& folder, const GameLaunch& launch);

// Game started in the background, for tests that act on it while it runs (signals,
// window events). It is killed if it is still running when this goes away.
class GameProcess {
  public:
    GameProcess(const GameFolder& folder, const GameLaunch& launch);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits until the trace at folder.TracePath() shows the game entering the
    // state; false when it ended before that.
    bool WaitForState(int state);
    // Sends the signal; false when the game has already ended (and on Windows,
    // which has no signals).
    bool Signal(int number);
    // True while the game runs (within the launch's time limit).
    bool Running() { return Poll(); }
    // Waits for the end (within the launch's time limit) and reads what it left.
    GameRun Finish();

  private:
    // How the system starts the program (game_process_posix.cpp,
    // game_process_windows.cpp): args[0] in folder, standard error to errorPath_,
    // with the settings and data folders of folder and the launch's environment.
    void Start(const std::vector<std::string>& args, const std::string& folder,
               const GameLaunch& launch);
    // True while the game runs; kills it once the time limit has passed.
    bool Poll();
    // Ends the game at once (with a wrapper its whole process group) and waits for that.
    void Kill();

    std::string tracePath_;
    std::string errorPath_;

    pid_t pid_ = 0;
    void* process_ = nullptr;  // on Windows, the process's handle
    int exitCode_ = -1;
    bool wrapped_ = false;  // started through launch.wrapper (POSIX only)
    long peakRssKb_ = 0;
    std::chrono::steady_clock::time_point deadline_;
};

// The standard output of a shell command, trailing white space removed (xdotool
// and other tools driven by the window tests).
std::string RunShell(const std::string& command);
