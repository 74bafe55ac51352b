// Runs the real Game headless in a fresh folder of its own and reads its trace:
// the harness behind every replay test.
#pragma once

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
    std::string errorText;                 // what Game wrote to standard error
    std::vector<nlohmann::json> trace;     // one object per trace line
    long peakRssKb = 0;                    // the largest resident size the run reached

    // The trace lines whose "t" is type, in order.
    std::vector<nlohmann::json> Lines(const std::string& type) const;
};

// Runs Game --headless --seed seed --trace <file> [--input <script>] extraArgs...
// in folder (its current directory), with inputScript as the input script when
// non-empty. extraEnv entries are "NAME=value".
GameRun RunGame(const GameFolder& folder, const std::string& inputScript,
                const std::vector<std::string>& extraArgs = {}, unsigned seed = 1,
                const std::vector<std::string>& extraEnv = {});

// How RunGameWith starts Game: exactly these arguments after the program name (a
// trace is read back from folder.TracePath() when the run wrote one), the extra
// environment, and optionally a cap on the address space.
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
GameRun RunGameWith(const GameFolder& folder, const GameLaunch& launch);
// True when the cap of GameLaunch is applied in this build.
bool AddressSpaceCapApplies();

// Little-endian level file writer for fixtures: W, H, reserved, three layers of W x H
// from the given cells (empty vectors give all-zero layers) and the spawn grid.
std::string MakeLevelFile(int width, int height, const std::vector<int>& back,
                          const std::vector<int>& main, const std::vector<int>& front,
                          const std::vector<int>& spawns);
