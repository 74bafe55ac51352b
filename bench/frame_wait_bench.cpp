// The processor time of a play frame in a real window, beside a bare SDL loop that
// uploads and presents one 640 x 480 RGB565 streaming texture to a window of the
// same size every 30 ms and sleeps in between. Both are measured with getrusage:
// the bare loop in this process, the game as a child process played by its input
// script in two runs of different lengths, so that start-up, title and intro cancel
// out and the difference is play frames alone. The three runs go in interleaved
// rounds, the order shuffled each round, and the ratio is taken per round: the
// machine is shared, and load that falls on one side only would move it. The
// intervals between presents come from present_times.so, preloaded into the game.
// Needs a display (make bench runs it under xvfb-run when there is none).
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/spread.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrameMs = 30;
constexpr int kMeasuredFrames = 200;  // 6 seconds at 30 ms
constexpr int kWarmUpFrames = 10;
constexpr int kRounds = 5;
// The whole-game script enters level 0 at this input update and plays it for
// several hundred updates, one per play frame.
constexpr int kFirstPlayUpdate = 30;
constexpr double kTargetRatio = 1.0;
constexpr int kLeastFramesPer6s = 190;
constexpr int kMostFramesPer6s = 210;

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double CpuSeconds(const rusage& usage) {
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void SleepUntil(const timespec& deadline) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

void AddMs(timespec* t, int ms) {
    t->tv_nsec += static_cast<long>(ms) * 1000000L;
    while (t->tv_nsec >= 1000000000L) {
        t->tv_nsec -= 1000000000L;
        ++t->tv_sec;
    }
}

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Figures {
    double cpuPerFrameMs = 0;
    double framesPer6s = 0;
    double intervalP50Ms = 0;  // between consecutive presents
    double intervalP99Ms = 0;
    std::string renderer;  // the bare loop's
    bool ok = false;
};

// The median and 99th percentile of the intervals between the last count+1 presents.
void SetIntervals(const std::vector<int64_t>& presents, size_t count, Figures* figures) {
    std::vector<double> intervals;
    const size_t first = presents.size() > count ? presents.size() - count : 1;
    for (size_t i = std::max<size_t>(first, 1); i < presents.size(); ++i) {
        intervals.push_back(static_cast<double>(presents[i] - presents[i - 1]) / 1e6);
    }
    if (intervals.empty()) {
        return;
    }
    std::sort(intervals.begin(), intervals.end());
    figures->intervalP50Ms = intervals[intervals.size() / 2];
    figures->intervalP99Ms = intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)];
}

// The bare loop: the least a program can do to show a 640 x 480 RGB565 picture every
// 30 ms, with the renderer asked for as the game asks for it.
Figures MeasureBareLoop() {
    Figures figures;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
        return figures;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window == nullptr
            ? nullptr
            : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_Texture* texture = renderer == nullptr
                               ? nullptr
                               : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                   SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (texture == nullptr) {
        std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
        SDL_Quit();
        return figures;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        figures.renderer = std::string(info.name) +
                           ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " with vsync" : "");
    }
    std::vector<uint16_t> picture(static_cast<size_t>(kWidth) * kHeight);
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    rusage before{};
    double wallBefore = 0;
    std::vector<int64_t> presents;
    for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
        if (frame == kWarmUpFrames) {
            getrusage(RUSAGE_SELF, &before);
            wallBefore = WallSeconds();
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        picture[static_cast<size_t>(frame) % picture.size()] = static_cast<uint16_t>(frame);
        void* texels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &texels, &pitch) == 0) {
            for (int row = 0; row < kHeight; ++row) {
                std::memcpy(static_cast<uint8_t*>(texels) + static_cast<size_t>(row) * pitch,
                            picture.data() + static_cast<size_t>(row) * kWidth,
                            kWidth * sizeof(uint16_t));
            }
            SDL_UnlockTexture(texture);
        }
        // The texture covers the window: nothing is left to clear.
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (frame >= kWarmUpFrames - 1) {
            presents.push_back(MonotonicNs());
        }
        AddMs(&due, kFrameMs);
        SleepUntil(due);
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const double wall = WallSeconds() - wallBefore;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    figures.cpuPerFrameMs = (CpuSeconds(after) - CpuSeconds(before)) * 1000.0 / kMeasuredFrames;
    figures.framesPer6s = kMeasuredFrames * 6.0 / wall;
    SetIntervals(presents, kMeasuredFrames, &figures);
    figures.ok = true;
    return figures;
}

struct GameRunUsage {
    double cpu = 0;
    double wall = 0;
    std::vector<int64_t> presents;
    bool ok = false;
};

// One run of Game --window from the build folder, ended by --max-updates after
// playFrames play frames of the whole-game script.
GameRunUsage RunGame(int playFrames) {
    GameRunUsage result;
    const std::string maxUpdates = std::to_string(kFirstPlayUpdate + playFrames);
    char timesFile[] = "/tmp/brumbix-presents-XXXXXX";
    const int timesFd = mkstemp(timesFile);
    if (timesFd < 0) {
        return result;
    }
    close(timesFd);
    const double start = WallSeconds();
    const pid_t child = fork();
    if (child < 0) {
        return result;
    }
    if (child == 0) {
        if (chdir(BRUMBIX_BUILD_DIR) != 0) {
            _exit(126);
        }
        // The music plays on SDL's dummy audio driver: mixed as on a sound card, but
        // the run does not depend on one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LD_PRELOAD", BRUMBIX_PRESENT_TIMES_LIBRARY, 1);
        setenv("BRUMBIX_PRESENT_TIMES", timesFile, 1);
        execl(BRUMBIX_GAME_PATH, BRUMBIX_GAME_PATH, "--window", "--seed", "1", "--input",
              BRUMBIX_GAME_SCRIPT, "--max-updates", maxUpdates.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.wall = WallSeconds() - start;
    result.cpu = CpuSeconds(usage);
    // --max-updates ends the run with exit code 3.
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 3;
    if (!result.ok) {
        std::fprintf(stderr, "Game ended with status %d\n", status);
    }
    std::ifstream times(timesFile);
    long long at = 0;
    while (times >> at) {
        result.presents.push_back(at);
    }
    unlink(timesFile);
    return result;
}

Figures GameFigures(const GameRunUsage& shortRun, const GameRunUsage& longRun) {
    Figures figures;
    figures.cpuPerFrameMs = (longRun.cpu - shortRun.cpu) * 1000.0 / kMeasuredFrames;
    figures.framesPer6s = kMeasuredFrames * 6.0 / (longRun.wall - shortRun.wall);
    // The run ends on its last play frame, so its last presents are play frames.
    SetIntervals(longRun.presents, kMeasuredFrames, &figures);
    figures.ok = true;
    return figures;
}

void PrintFigures(const char* what, const std::vector<Figures>& rounds) {
    std::vector<double> cpu;
    std::vector<double> frames;
    std::vector<double> p50;
    std::vector<double> p99;
    for (const Figures& f : rounds) {
        cpu.push_back(f.cpuPerFrameMs);
        frames.push_back(f.framesPer6s);
        p50.push_back(f.intervalP50Ms);
        p99.push_back(f.intervalP99Ms);
    }
    const Spread frameSpread = SpreadOf(frames);
    std::printf(
        "%-22s %.3f ms CPU per frame, %.1f frames per 6 s (%.1f-%.1f), "
        "intervals p50 %.2f ms, p99 %.2f ms\n",
        what, SpreadOf(cpu).median, frameSpread.median, frameSpread.least, frameSpread.most,
        SpreadOf(p50).median, SpreadOf(p99).median);
}

}  // namespace

int main() {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "frame wait bench: needs a display (run it under xvfb-run)\n");
        return 1;
    }
    std::mt19937 shuffler(20270104);
    std::vector<Figures> bare;
    std::vector<Figures> game;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        // 0: the bare loop, 1: the short game run, 2: the long one.
        int order[3] = {0, 1, 2};
        std::shuffle(order, order + 3, shuffler);
        Figures bareRound;
        GameRunUsage runs[2];
        for (int which : order) {
            if (which == 0) {
                bareRound = MeasureBareLoop();
            } else {
                runs[which - 1] =
                    RunGame(which == 1 ? kWarmUpFrames : kWarmUpFrames + kMeasuredFrames);
            }
        }
        if (!bareRound.ok || !runs[0].ok || !runs[1].ok) {
            return 1;
        }
        bare.push_back(bareRound);
        game.push_back(GameFigures(runs[0], runs[1]));
        ratios.push_back(game.back().cpuPerFrameMs / bareRound.cpuPerFrameMs);
    }
    std::printf("renderer: %s; medians of %d interleaved rounds\n", bare.front().renderer.c_str(),
                kRounds);
    PrintFigures("bare SDL loop:", bare);
    PrintFigures("play frame (--window):", game);
    const Spread ratio = SpreadOf(ratios);
    std::vector<double> frames;
    for (const Figures& f : game) {
        frames.push_back(f.framesPer6s);
    }
    const double playFrames = SpreadOf(frames).median;
    std::printf(
        "ratio: %.2f, middle half %.2f-%.2f, all %.2f-%.2f (target at most %.1f); play frames "
        "per 6 s %s %d-%d\n",
        ratio.median, ratio.lowQuarter, ratio.highQuarter, ratio.least, ratio.most, kTargetRatio,
        playFrames >= kLeastFramesPer6s && playFrames <= kMostFramesPer6s ? "within" : "OUTSIDE",
        kLeastFramesPer6s, kMostFramesPer6s);
    return 0;
}
