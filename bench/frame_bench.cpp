// The worst-case play frame drawn our way beside SDL_BlitSurface and beside the
// memory floors of the bytes it writes, in interleaved rounds in one process: the
// machine is shared, so load must fall on both sides of every ratio alike. Each
// ratio is taken within a round; the median over the rounds is printed with its
// spread, ratios first. The benchmark needs SDL for the comparison; the game
// itself never sees it.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/frame_scene.h"

namespace {

constexpr int kRounds = 41;
constexpr int kFramesPerRound = 8;            // each contender's batch in a round
constexpr size_t kColdArenaBytes = 64 << 20;  // twice the last-level cache and more

// Keeps the compiler from dropping or merging work across the timed calls.
inline void Barrier() {
    asm volatile("" ::: "memory");
}

// Copies and fills of exactly the frame's byte count, once from memory the cache
// holds and once from memory it has long since dropped.
class Floors {
  public:
    explicit Floors(size_t bytes) : bytes_(bytes), stride_((bytes + 4095) / 4096 * 4096) {
        warmSource_.assign(bytes, 0x5A);
        warmTarget_.assign(bytes, 0);
        coldSource_.assign(kColdArenaBytes, 0x5A);
        coldTarget_.assign(kColdArenaBytes, 0);
    }
    void WarmCopy() { std::memcpy(warmTarget_.data(), warmSource_.data(), bytes_); }
    void WarmFill() { std::memset(warmTarget_.data(), 0x33, bytes_); }
    // Each call moves on through the arenas; by the time it comes back, 64 MB of
    // other traffic have pushed the old lines out.
    void ColdCopy() {
        std::memcpy(coldTarget_.data() + at_, coldSource_.data() + at_, bytes_);
        Advance();
    }
    void ColdFill() {
        std::memset(coldTarget_.data() + at_, 0x33, bytes_);
        Advance();
    }

  private:
    void Advance() {
        at_ += stride_;
        if (at_ + bytes_ > kColdArenaBytes) {
            at_ = 0;
        }
    }
    size_t bytes_;
    size_t stride_;
    size_t at_ = 0;
    std::vector<uint8_t> warmSource_;
    std::vector<uint8_t> warmTarget_;
    std::vector<uint8_t> coldSource_;
    std::vector<uint8_t> coldTarget_;
};

struct Contender {
    const char* name;
    std::function<void()> draw;
    std::vector<double> microseconds;  // per frame, one entry per round
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// a[i] / b[i] for every round.
std::vector<double> PerRound(const Contender& a, const Contender& b) {
    std::vector<double> ratios;
    for (size_t i = 0; i < a.microseconds.size(); ++i) {
        ratios.push_back(a.microseconds[i] / b.microseconds[i]);
    }
    return ratios;
}

void PrintRatio(const char* what, const std::vector<double>& ratios, const char* target) {
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    const double low = sorted[sorted.size() / 4];
    const double high = sorted[sorted.size() * 3 / 4];
    std::printf("  %-46s %5.2fx   middle half %5.2f .. %5.2f   all %5.2f .. %5.2f   %s\n", what,
                Median(ratios), low, high, sorted.front(), sorted.back(), target);
}

void RunRounds(std::vector<Contender>& contenders) {
    using Clock = std::chrono::steady_clock;
    for (int round = 0; round < kRounds; ++round) {
        // A different contender starts every round, so none always follows the same one.
        for (size_t k = 0; k < contenders.size(); ++k) {
            Contender& c = contenders[(k + static_cast<size_t>(round)) % contenders.size()];
            c.draw();  // the first frame of a batch finds what the one before left
            Barrier();
            const Clock::time_point start = Clock::now();
            for (int frame = 0; frame < kFramesPerRound; ++frame) {
                c.draw();
                Barrier();
            }
            const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
            c.microseconds.push_back(spent.count() / kFramesPerRound);
        }
    }
}

}  // namespace

int main(int, char**) {
    SDL_SetMainReady();
    FrameScene scene;
    // The two ways must leave the same picture, or the comparison means nothing.
    const SdlCopies kinds[] = {SdlCopies::kRlePerTile, SdlCopies::kKeyedSheet};
    for (SdlCopies copies : kinds) {
        scene.DrawOurs();
        scene.DrawSdl(copies);
        if (!scene.SamePicture()) {
            std::fprintf(
                stderr,
                "brumbix_bench: our frame and SDL's differ; the comparison would mean nothing\n");
            return 1;
        }
    }
    Floors floors(scene.BytesWritten());

    enum {
        kOurs,
        kSdlBest,
        kSdlSheet,
        kList,
        kArray,
        kColdCopy,
        kWarmCopy,
        kColdFill,
        kWarmFill,
        kUpdate
    };
    std::vector<Contender> c = {
        {"our frame", [&] { scene.DrawOurs(); }, {}},
        {"SDL, one RLE surface per tile and frame",
         [&] { scene.DrawSdl(SdlCopies::kRlePerTile); },
         {}},
        {"SDL, one keyed sheet", [&] { scene.DrawSdl(SdlCopies::kKeyedSheet); }, {}},
        {"particles from the game's list", [&] { scene.DrawParticlesFromList(); }, {}},
        {"the same blends from a flat array", [&] { scene.DrawParticlesFromArray(); }, {}},
        {"memcpy of the frame's bytes, cold", [&] { floors.ColdCopy(); }, {}},
        {"memcpy of the frame's bytes, warm", [&] { floors.WarmCopy(); }, {}},
        {"memset of the frame's bytes, cold", [&] { floors.ColdFill(); }, {}},
        {"memset of the frame's bytes, warm", [&] { floors.WarmFill(); }, {}},
        {"one update of the game's list (not in the frame)",
         [&] { scene.UpdateParticleList(); },
         {}},
    };
    RunRounds(c);

    std::printf(
        "Worst-case play frame: %zu bytes written (%.0f %% key pixels in the sheet), %zu "
        "particles;\n"
        "medians of %d interleaved rounds of %d frames each, ratios taken per round.\n\n",
        scene.BytesWritten(), 100.0 * scene.KeyShareOfSheet(), scene.ParticleCount(), kRounds,
        kFramesPerRound);
    std::printf("Speed-up of our frame (higher is better):\n");
    PrintRatio("over SDL at its best (RLE per tile and frame)", PerRound(c[kSdlBest], c[kOurs]),
               "target >= 3");
    PrintRatio("over SDL with one keyed sheet", PerRound(c[kSdlSheet], c[kOurs]), "");
    std::printf("Our frame over the floors of its bytes (lower is better):\n");
    PrintRatio("over the cold memcpy", PerRound(c[kOurs], c[kColdCopy]), "target <= 2");
    PrintRatio("over the warm memcpy", PerRound(c[kOurs], c[kWarmCopy]), "");
    PrintRatio("over the cold memset", PerRound(c[kOurs], c[kColdFill]), "");
    PrintRatio("over the warm memset", PerRound(c[kOurs], c[kWarmFill]), "");
    std::printf("Particles (lower is better):\n");
    PrintRatio("game's list over a flat array, same blends", PerRound(c[kList], c[kArray]),
               "target <= 1.2");

    std::printf("\nTimes per frame, medians over the rounds:\n");
    for (const Contender& contender : c) {
        std::printf("  %-46s %8.1f us\n", contender.name, Median(contender.microseconds));
    }
    return 0;
}
