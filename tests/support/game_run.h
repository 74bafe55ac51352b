// Runs the real Game headless in a fresh folder of its own and reads its trace:
// the harness behind every replay test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A temporary working folder with a media/ subfolder, removed when it goes out of scope.
class GameFolder {
  public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Where RunGame has the trace written, for runs that name it themselves.
    std::string TracePath() const { return path_ + "/trace.jsonl"; }
    // Copies every file of the build's media/ folder (made by the build) into media/.
    void CopyBuiltMedia();
    // Writes (or replaces) a file below the folder, e.g. "media/lvl0.map".
    void WriteFile(const std::string& relativePath, const std::string& bytes);
    void RemoveFile(const std::string& relativePath);

  private:
    std::string path_;
};

struct GameRun {
    int exitCode = -1;
    std::string errorText;              // what Game wrote to standard error
    std::vector<nlohmann::json> trace;  // one object per trace line
    long peakRssKb = 0;                 // the largest resident size the run reached

    // The trace lines whose "t" is type, in order.
    std::vector<nlohmann::json> Lines(const std::string& type) const;
};

// How Game is started: exactly these arguments after the program name (a trace is
// read back from folder.TracePath() when the run wrote one) and the extra
// environment, entries "NAME=value", or "NAME" to remove NAME. The program runs as
// bin/Game of the folder with $XDG_DATA_DIRS set to its data/, so it finds no media
// but the folder's own; the extra environment comes after that.
struct GameLaunch {
    std::vector<std::string> args;
    std::vector<std::string> env;
    // Caps the run at kGameAddressSpaceCap bytes of address space, as a machine
    // short of memory would; builds with AddressSanitizer, which reserves terabytes
    // of shadow memory, run uncapped (peakRssKb still tells what the run took).
    bool capAddressSpace = false;
    // A run still going after this long is stuck: it is killed and the test fails.
    int timeLimitSeconds = 300;
};
constexpr unsigned long long kGameAddressSpaceCap = 512ull * 1024 * 1024;
// True when the cap of GameLaunch is applied in this build.
bool AddressSpaceCapApplies();

// The launch of Game [--headless] --seed seed --trace <file> [--input <script>]
// extraArgs..., with inputScript written to the folder as the input script when
// non-empty.
GameLaunch ScriptedLaunch(const GameFolder& folder, const std::string& inputScript,
                          const std::vector<std::string>& extraArgs = {}, unsigned seed = 1,
                          const std::vector<std::string>& extraEnv = {}, bool headless = true);

// Runs Game --headless --seed seed --trace <file> [--input <script>] extraArgs...
// in folder (its current directory), and waits for its end.
GameRun RunGame(const GameFolder& folder, const std::string& inputScript,
                const std::vector<std::string>& extraArgs = {}, unsigned seed = 1,
                const std::vector<std::string>& extraEnv = {});
GameRun RunGameWith(const GameFolder& folder, const GameLaunch& launch);

// Game started in the background, for tests that act on it while it runs (signals,
// window events). It is killed if it is still running when this goes away.
class GameProcess {
  public:
    GameProcess(const GameFolder& folder, const GameLaunch& launch);
    // Starts Game as RunGame does (or without --headless).
    GameProcess(const GameFolder& folder, const std::string& inputScript,
                const std::vector<std::string>& extraArgs = {}, unsigned seed = 1,
                const std::vector<std::string>& extraEnv = {}, bool headless = true);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits until the trace shows the game entering the state; false when it ended
    // before that.
    bool WaitForState(int state);
    // Sends the signal; false when the game has already ended.
    bool Signal(int number);
    // Waits for the end (within the launch's time limit) and reads what it left.
    GameRun Finish();

  private:
    // True while the game runs; kills it once the time limit has passed.
    bool Poll();

    std::string tracePath_;
    std::string errorPath_;
    pid_t pid_ = 0;
    int status_ = 0;
    long peakRssKb_ = 0;
    std::chrono::steady_clock::time_point deadline_;
};

// The standard output of a shell command, trailing white space removed (xdotool
// and other tools driven by the window tests).
std::string RunShell(const std::string& command);

// Little-endian level file writer for fixtures: W, H, reserved, three layers of W x H
// from the given cells (empty vectors give all-zero layers) and the spawn grid.
std::string MakeLevelFile(int width, int height, const std::vector<int>& back,
                          const std::vector<int>& main, const std::vector<int>& front,
                          const std::vector<int>& spawns);
