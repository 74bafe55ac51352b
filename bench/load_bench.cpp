// Level loading and the headless game: the largest level a file may hold (16 million
// cells, written to a scratch file at run time), a file refused for its sizes however
// large it is, and the play frames a headless run plays per CPU second over the
// whole-game input script with every frame drawn.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/objects/objects.h"
#include "game/rules/level_file.h"
#include "game/world/world.h"

namespace {

// Three layers and the spawn grid of 2 000 x 2 000 cells each: 16 million cells.
constexpr int32_t kLargestSide = 2000;
// Sizes no level may have: three 4 096 x 4 096 layers are 50 million cells.
constexpr int32_t kOversizedSide = 4096;
constexpr off_t kOversizedFileBytes = off_t{256} << 20;
constexpr int kRepetitions = 9;

void PutInt(std::vector<unsigned char>& bytes, int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(
            static_cast<unsigned char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    }
}

std::string ScratchFile(const char* name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && folder[0] != 0 ? folder : "/tmp") + "/brumbix_bench_" +
           std::to_string(getpid()) + "_" + name;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "brumbix_bench: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Tiles of every kind over the layers; a player and a few hundred creatures spread
// over the spawn grid, as a large level would have them.
std::string WriteLargestLevel() {
    const size_t cells = static_cast<size_t>(kLargestSide) * kLargestSide;
    std::vector<unsigned char> bytes;
    bytes.reserve(kLevelHeaderSize + 3 * kLayerSizeFieldsSize + 16 * cells);
    PutInt(bytes, kLargestSide);
    PutInt(bytes, kLargestSide);
    PutInt(bytes, 0);
    for (int layer = 0; layer < 3; ++layer) {
        PutInt(bytes, kLargestSide);
        PutInt(bytes, kLargestSide);
        for (size_t cell = 0; cell < cells; ++cell) {
            PutInt(bytes, static_cast<int32_t>((cell * 7 + layer) % 36));
        }
    }
    for (size_t cell = 0; cell < cells; ++cell) {
        const int32_t code =
            cell == cells / 2 ? 1 : (cell % 9973 == 0 ? 2 + static_cast<int32_t>(cell % 3) : 0);
        PutInt(bytes, code);
    }
    const std::string path = ScratchFile("largest.map");
    WriteFile(path, bytes);
    return path;
}

// A sparse file of 256 MiB whose header asks for layers that no level may have.
std::string WriteOversizedLevel() {
    std::vector<unsigned char> bytes;
    PutInt(bytes, kOversizedSide);
    PutInt(bytes, kOversizedSide);
    PutInt(bytes, 0);
    PutInt(bytes, kOversizedSide);
    PutInt(bytes, kOversizedSide);
    const std::string path = ScratchFile("oversized.map");
    WriteFile(path, bytes);
    if (truncate(path.c_str(), kOversizedFileBytes) != 0) {
        std::fprintf(stderr, "brumbix_bench: cannot grow %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}

void ClearObjects() {
    ResetPlayer();
    ClearFlyers();
    ClearWanderers();
    ClearCrawlers();
}

void BM_LoadLargestLevel(benchmark::State& state) {
    const std::string path = WriteLargestLevel();
    for (auto _ : state) {
        ClearObjects();
        if (LoadLevelFile(path.c_str(), SpawnFromCode) != 1) {
            state.SkipWithError("the largest level was refused");
            break;
        }
    }
    DestroyLevelLayers();
    ClearObjects();
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadLargestLevel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_RefuseOversizedLevel(benchmark::State& state) {
    const std::string path = WriteOversizedLevel();
    for (auto _ : state) {
        if (LoadLevelFile(path.c_str(), SpawnFromCode) != 0) {
            state.SkipWithError("the oversized level was loaded");
            break;
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_RefuseOversizedLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the game headless over the whole-game script in its own folder (where its
// media/ is); true when it ended normally.
bool RunGame(const std::string& tracePath) {
    std::vector<std::string> args = {
        BRUMBIX_GAME_PATH, "--headless",
        "--seed",          "1",
        "--input",         BRUMBIX_SOURCE_DIR "/tests/levels/game.input"};
    if (!tracePath.empty()) {
        args.push_back("--trace");
        args.push_back(tracePath);
    }
    const pid_t child = fork();
    if (child == 0) {
        std::string folder = BRUMBIX_GAME_PATH;
        folder.resize(folder.rfind('/'));
        const int null = open("/dev/null", O_WRONLY);
        if (chdir(folder.c_str()) != 0 || null < 0) {
            _exit(127);
        }
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The play frames of the run, counted once from its trace: the run is the same
// every time for the same seed and script.
long CountPlayFrames() {
    const std::string tracePath = ScratchFile("game.jsonl");
    long frames = -1;
    if (RunGame(tracePath)) {
        std::ifstream trace(tracePath);
        std::string line;
        frames = 0;
        while (std::getline(trace, line)) {
            frames += line.find("\"t\":\"play\"") != std::string::npos;
        }
    }
    std::remove(tracePath.c_str());
    return frames;
}

// The game as a player's replay runs it: no trace, every frame drawn.
void BM_HeadlessGame(benchmark::State& state) {
    static const long frames = CountPlayFrames();
    if (frames <= 0) {
        state.SkipWithError("the headless game did not run (build Game first)");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const double before = ChildCpuSeconds();
        if (!RunGame(std::string())) {
            state.SkipWithError("the headless game failed");
            break;
        }
        const double used = ChildCpuSeconds() - before;
        state.SetIterationTime(used);
        cpu += used;
    }
    state.counters["play_frames"] = static_cast<double>(frames);
    state.counters["frames_per_cpu_s"] =
        cpu > 0 ? static_cast<double>(frames) * static_cast<double>(state.iterations()) / cpu : 0;
}
BENCHMARK(BM_HeadlessGame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
