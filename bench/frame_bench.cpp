// The worst-case play frame drawn our way, SDL's way and as the memory floors of
// the bytes it writes, piece by piece, in interleaved rounds in one process: in the
// game loop's cache state (each frame right after the upload of the one before)
// and cold (the second-level cache emptied first). Every ratio is taken within a
// round; the median over the rounds is printed with its spread. The benchmark needs
// SDL for the comparison; the game itself never sees it.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/frame_floors.h"
#include "bench/frame_rounds.h"
#include "bench/frame_scene.h"

namespace {

// With 101 rounds, an odd number, every median is the figure of one real round (index 50 after
// sorting) and not a mean of two. Each contender draws 101 x 8 = 808 timed frames in all.
constexpr RoundsPlan kPlan{101, 8};
// Must be the size of the scene's back buffer, 614400 bytes of 16-bit pixels, so that the floors
// go round a buffer as large as the one the pieces draw into.
constexpr size_t kPictureBytes = 640 * 480 * 2;
// These three limits are only printed beside the measured ratios. Nothing compares against them,
// so they cannot change the exit code.
constexpr double kLeastSpeedUpOverSdl = 2.2;
constexpr double kMostOverFloor = 1.6;
constexpr double kMostListOverArray = 1.2;

// Takes the first "model name" line, since one such line comes per logical processor. When the
// file cannot be opened the loop never runs and the fallback name is returned.
std::string ProcessorName() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a prefix test.
        if (line.rfind("model name", 0) == 0) {
            const size_t colon = line.find(':');
            // The value follows the colon and one blank, hence the step of two.
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    }
    return "unknown processor";
}

// The four ways of drawing a frame, in one cache state; indexes into the contenders.
struct StateContenders {
    const char* title;
    size_t ours;
    size_t sdl;
    size_t copy;
    size_t fill;
    size_t plain;
};

// Appends five contenders in the fixed order ours, SDL, memcpy, memset, plain. The index tables in
// main count on that order and on this being called for the game-loop state first (0 to 4) and the
// cold state second (5 to 9).
void AddWays(FrameScene& scene, FrameFloors& floors, CacheState state, const char* suffix,
             std::vector<Contender>* contenders) {
    Contender ours{std::string("our frame") + suffix, state, {}, {}};
    Contender sdl{std::string("SDL at its best") + suffix, state, {}, {}};
    Contender copy{std::string("memcpy floor") + suffix, state, {}, {}};
    Contender fill{std::string("memset floor") + suffix, state, {}, {}};
    Contender plain{std::string("plain frame") + suffix, state, {}, {}};
    for (int i = 0; i < kPieceCount; ++i) {
        const Piece piece = static_cast<Piece>(i);
        // The piece is captured by value because it changes with every turn of the loop. The scene
        // and the floors are captured by reference, so both must outlive the contenders; main
        // declares them first.
        ours.steps[static_cast<size_t>(i)] = [&scene, piece] { scene.DrawOurs(piece); };
        sdl.steps[static_cast<size_t>(i)] = [&scene, piece] { scene.DrawSdl(piece); };
        copy.steps[static_cast<size_t>(i)] = [&floors, piece] { floors.Copy(piece); };
        fill.steps[static_cast<size_t>(i)] = [&floors, piece] { floors.Fill(piece); };
        plain.steps[static_cast<size_t>(i)] = [&scene, piece] { scene.DrawPlainly(piece); };
    }
    contenders->push_back(ours);
    contenders->push_back(sdl);
    contenders->push_back(copy);
    contenders->push_back(fill);
    contenders->push_back(plain);
}

// Formats the median and the middle half in 17 characters, the width of the ratio columns'
// headings: a median of 2.35 between 2.30 and 2.41 becomes " 2.35  2.30-2.41 ".
std::string Figure(const Spread& s) {
    char text[48];
    std::snprintf(text, sizeof text, "%5.2f %5.2f-%-5.2f", s.median, s.lowQuarter, s.highQuarter);
    return text;
}

// Adds up the steps first to last within each round before any median is taken, so a row over
// several pieces shows the median of the sums, not the sum of the medians. For the same reason a
// printed ratio need not equal the quotient of the two medians printed beside it.
void PrintRow(const char* name, size_t bytes, const std::vector<Contender>& c,
              const StateContenders& at, Piece first, Piece last) {
    const std::vector<double> ours = StepTimes(c[at.ours], first, last);
    const std::vector<double> sdl = StepTimes(c[at.sdl], first, last);
    const std::vector<double> copy = StepTimes(c[at.copy], first, last);
    const std::vector<double> fill = StepTimes(c[at.fill], first, last);
    const std::vector<double> plain = StepTimes(c[at.plain], first, last);
    // The first ratio has SDL on top, so more than 1 means our drawing is faster; the other two
    // have ours on top, so there smaller is better.
    std::printf("  %-12s %8zu %7.1f %7.1f %7.1f %7.1f %7.1f  %s %s %s\n", name, bytes,
                SpreadOf(ours).median, SpreadOf(sdl).median, SpreadOf(copy).median,
                SpreadOf(fill).median, SpreadOf(plain).median,
                Figure(SpreadOf(Ratios(sdl, ours))).c_str(),
                Figure(SpreadOf(Ratios(ours, copy))).c_str(),
                Figure(SpreadOf(Ratios(ours, plain))).c_str());
}

void PrintState(const FrameScene& scene, const std::vector<Contender>& c,
                const StateContenders& at) {
    std::printf("\n%s\n", at.title);
    std::printf("  %-12s %8s %7s %7s %7s %7s %7s  %-17s %-17s %-17s\n", "piece", "bytes", "ours",
                "SDL", "memcpy", "memset", "plain", "SDL/ours", "ours/memcpy", "ours/plain");
    size_t drawn = 0;
    for (int i = 0; i < kPieceCount; ++i) {
        const Piece piece = static_cast<Piece>(i);
        // The upload is the last piece, so by now the bytes of all the others have been added up
        // and the total row for the drawing can go in before it.
        if (piece == Piece::kUpload) {
            PrintRow("drawing", drawn, c, at, Piece::kBackground, Piece::kFrontLayer);
        } else {
            drawn += scene.BytesWritten(piece);
        }
        PrintRow(PieceName(piece), scene.BytesWritten(piece), c, at, piece, piece);
    }
}

void PrintTarget(const char* what, const std::vector<double>& ratios, const char* target) {
    const Spread s = SpreadOf(ratios);
    std::printf("  %-58s %5.2fx  middle half %5.2f-%-5.2f  all %5.2f-%-5.2f  %s\n", what, s.median,
                s.lowQuarter, s.highQuarter, s.least, s.most, target);
}

// Draws one whole frame both ways and compares the two back buffers. The background covers every
// pixel on both sides, so nothing left from earlier frames can affect the answer. With
// particlesFromArray the flat array stands in for the list, which shows that both hold the same
// dots in an equivalent order.
bool SameFrames(FrameScene& scene, bool particlesFromArray) {
    for (int i = 0; i < kPieceCount; ++i) {
        const Piece piece = static_cast<Piece>(i);
        if (piece == Piece::kParticles && particlesFromArray) {
            scene.DrawParticlesFromArray();
        } else {
            scene.DrawOurs(piece);
        }
        scene.DrawSdl(piece);
    }
    return scene.SamePicture();
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    const std::string media = argc > 1 ? argv[1] : BRUMBIX_MEDIA_DIR;
    FrameScene scene(media);
    // Also false when the SDL surfaces, the renderer or the textures could not be made, which is
    // why SDL's error text goes into the message.
    if (!scene.Ready()) {
        std::fprintf(stderr, "brumbix_bench: the game's pictures in %s could not be loaded: %s\n",
                     media.c_str(), SDL_GetError());
        return 1;
    }
    // The ways must leave the same picture, or the comparison means nothing.
    if (!SameFrames(scene, false) || !SameFrames(scene, true)) {
        std::fprintf(stderr,
                     "brumbix_bench: our frame and SDL's differ; the comparison would mean "
                     "nothing\n");
        return 1;
    }
    // Reads the byte count of each piece from the scene once, here, so the scene has to be
    // complete by now.
    FrameFloors floors(scene, kPictureBytes);
    CacheEmptier emptier;

    std::vector<Contender> c;
    AddWays(scene, floors, CacheState::kGameLoop, "", &c);
    AddWays(scene, floors, CacheState::kCold, ", cold", &c);
    // Positions in c of the five contenders that the first AddWays call appended, in its order.
    const StateContenders loop{
        "In the game loop's cache state (each frame right after the upload "
        "of the one before), microseconds:",
        0,
        1,
        2,
        3,
        4};
    // The same five ways from the second AddWays call, five places further on.
    const StateContenders cold{
        "Cold (the second-level cache emptied before each frame), "
        "microseconds:",
        5,
        6,
        7,
        8,
        9};
    // The index is taken before the push, so it is the place the next contender will get: 10 here,
    // and 11 for the update below.
    const size_t array = c.size();
    // The same frame as "our frame" except for the particle step, so the ratio of the two particle
    // steps shows what walking the list costs over reading an array.
    Contender fromArray{"our frame, particles from a flat array", CacheState::kGameLoop, {}, {}};
    for (int i = 0; i < kPieceCount; ++i) {
        const Piece piece = static_cast<Piece>(i);
        // Two lambdas have two unrelated types, so both branches are wrapped in the same
        // std::function type for the conditional to compile.
        fromArray.steps[static_cast<size_t>(i)] =
            piece == Piece::kParticles
                ? std::function<void()>([&] { scene.DrawParticlesFromArray(); })
                : std::function<void()>([&scene, piece] { scene.DrawOurs(piece); });
    }
    c.push_back(fromArray);
    const size_t update = c.size();
    // Not a whole frame: the update is timed in the particles' slot and the other drawing steps
    // stay empty. The upload is kept so that each update starts right after one, as the game-loop
    // state demands.
    Contender listUpdate{"one update of the game's list", CacheState::kGameLoop, {}, {}};
    listUpdate.steps[static_cast<size_t>(Piece::kParticles)] = [&] { scene.UpdateParticleList(); };
    listUpdate.steps[static_cast<size_t>(Piece::kUpload)] = [&] { scene.DrawOurs(Piece::kUpload); };
    c.push_back(listUpdate);

    // Fills the rounds of every contender; all the figures printed below are read from them.
    RunRounds(kPlan, &emptier, &c);
    // The list has now been updated 101 x 9 = 909 times, counting the untimed frame of each round.
    // The picture must still match, or the particles moved or faded and later rounds drew
    // something else than the first.
    if (!SameFrames(scene, false)) {
        std::fprintf(stderr, "brumbix_bench: our frame and SDL's differ after the rounds\n");
        return 1;
    }

    const RunsPerTile runs = scene.TileRuns();
    std::printf(
        "Worst-case play frame of the game's own pictures on %s (second-level cache %zu KiB):\n"
        "tiles with %d-%d opaque runs each (%.0f %% key pixels in the sheet), %d of 200 sprites\n"
        "cut by an edge, %zu particles. Medians of %d rounds of %d frames each, the contenders\n"
        "in a shuffled order every round; ratios taken per round, with their middle half.\n"
        "memcpy and memset: the piece's bytes in one stretch; plain: the same pixels at the\n"
        "same places with the least work (copies opaque, particles loaded and stored back).\n",
        ProcessorName().c_str(), emptier.SecondLevelBytes() / 1024, runs.least, runs.most,
        100.0 * scene.KeyShareOfSheet(), scene.ClippedSprites(), scene.ParticleCount(),
        kPlan.rounds, kPlan.framesPerRound);
    PrintState(scene, c, loop);
    PrintState(scene, c, cold);

    char target[32];
    std::printf("\nTargets, in the game loop's cache state:\n");
    std::snprintf(target, sizeof target, "target >= %.1f", kLeastSpeedUpOverSdl);
    // SDL's time is divided by ours, so this target is a lower bound; those below divide ours by
    // something else and are upper bounds.
    PrintTarget("drawing: SDL at its best over ours",
                Ratios(StepTimes(c[loop.sdl], Piece::kBackground, Piece::kFrontLayer),
                       StepTimes(c[loop.ours], Piece::kBackground, Piece::kFrontLayer)),
                target);
    std::snprintf(target, sizeof target, "target <= %.1f", kMostOverFloor);
    PrintTarget("drawing: ours over the memcpy floor of its bytes",
                Ratios(StepTimes(c[loop.ours], Piece::kBackground, Piece::kFrontLayer),
                       StepTimes(c[loop.copy], Piece::kBackground, Piece::kFrontLayer)),
                target);
    // The plain frame is given for orientation and has no target, hence the empty text.
    PrintTarget("drawing: ours over the plain frame",
                Ratios(StepTimes(c[loop.ours], Piece::kBackground, Piece::kFrontLayer),
                       StepTimes(c[loop.plain], Piece::kBackground, Piece::kFrontLayer)),
                "");
    std::snprintf(target, sizeof target, "target <= %.1f", kMostListOverArray);
    // The flat-array contender runs only in the game loop's state, so it is set against our frame
    // in that state.
    PrintTarget("particles: from the game's list over a flat array",
                Ratios(StepTimes(c[loop.ours], Piece::kParticles, Piece::kParticles),
                       StepTimes(c[array], Piece::kParticles, Piece::kParticles)),
                target);
    // The first figure comes from the particles' slot too, because that is where the update
    // contender keeps its one measured step.
    std::printf(
        "\nNot in the frame: one update of the game's list %.1f us; particles from a "
        "flat array %.1f us\n",
        SpreadOf(StepTimes(c[update], Piece::kParticles, Piece::kParticles)).median,
        SpreadOf(StepTimes(c[array], Piece::kParticles, Piece::kParticles)).median);
    // A missed target still ends with 0; only a scene that is not ready or pictures that differ
    // return 1.
    return 0;
}
