// The windowed start to the first frame shown: from the fork of the process to its
// first SDL_RenderPresent (noted by present_times.so, preloaded), for the game
// (its first picture, the title) and for a bare SDL window's first present, in
// interleaved rounds, the order shuffled each round; the ratio is taken per round.
// Needs a display (make bench runs it under xvfb-run when there is none).
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/spread.h"

namespace {

constexpr int kRounds = 21;
constexpr double kTargetRatio = 1.5;
// The game shows its first picture within its first input updates; it is ended
// right after, so the run is its start and nothing else.
constexpr const char* kGameUpdates = "3";

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Milliseconds from the fork to the first present, or a negative value.
double StartMs(bool game) {
    char timesFile[] = "/tmp/brumbix-start-XXXXXX";
    const int timesFd = mkstemp(timesFile);
    if (timesFd < 0) {
        return -1;
    }
    close(timesFd);
    const int64_t start = MonotonicNs();
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        if (chdir(BRUMBIX_BUILD_DIR) != 0) {
            _exit(126);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LD_PRELOAD", BRUMBIX_PRESENT_TIMES_LIBRARY, 1);
        setenv("BRUMBIX_PRESENT_TIMES", timesFile, 1);
        // The game's note that --max-updates ended it is not this bench's to print.
        if (freopen("/dev/null", "w", stderr) == nullptr) {
            _exit(126);
        }
        if (game) {
            execl(BRUMBIX_GAME_PATH, BRUMBIX_GAME_PATH, "--window", "--seed", "1", "--input",
                  BRUMBIX_GAME_SCRIPT, "--max-updates", kGameUpdates, static_cast<char*>(nullptr));
        } else {
            execl(BRUMBIX_BARE_WINDOW_PATH, BRUMBIX_BARE_WINDOW_PATH, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::ifstream times(timesFile);
    long long first = 0;
    const bool shown = static_cast<bool>(times >> first);
    unlink(timesFile);
    if (!shown) {
        std::fprintf(stderr, "start bench: %s showed nothing (status %d)\n",
                     game ? "the game" : "the bare window", status);
        return -1;
    }
    return static_cast<double>(first - start) / 1e6;
}

}  // namespace

int main() {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "start bench: needs a display (run it under xvfb-run)\n");
        return 1;
    }
    std::vector<double> game;
    std::vector<double> bare;
    std::vector<double> ratios;
    std::mt19937 shuffler(20270103);
    // One start of each first, untimed: it brings the libraries into the page cache.
    if (StartMs(true) < 0 || StartMs(false) < 0) {
        return 1;
    }
    for (int round = 0; round < kRounds; ++round) {
        const bool gameFirst = (shuffler() & 1) != 0;
        double times[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const bool isGame = (k == 0) == gameFirst;
            times[isGame ? 0 : 1] = StartMs(isGame);
        }
        if (times[0] < 0 || times[1] < 0) {
            return 1;
        }
        game.push_back(times[0]);
        bare.push_back(times[1]);
        ratios.push_back(times[0] / times[1]);
    }
    std::printf("Windowed start to the first present, milliseconds (median of %d rounds):\n",
                kRounds);
    std::printf("  the game (title screen)   %7.1f\n", SpreadOf(game).median);
    std::printf("  a bare SDL window         %7.1f\n", SpreadOf(bare).median);
    const Spread ratio = SpreadOf(ratios);
    std::printf("ratio game / bare: %.2f, middle half %.2f-%.2f (target at most %.1f)\n",
                ratio.median, ratio.lowQuarter, ratio.highQuarter, kTargetRatio);
    return 0;
}
