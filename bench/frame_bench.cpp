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
#include "bench/frame_least_work.h"
#include "bench/frame_rounds.h"
#include "bench/frame_scene.h"
#include "bench/frame_uploads.h"
#include "platform/system/simd_path.h"

namespace {

// Each way of drawing becomes a contender, a list of steps with one slot per Piece, and all
// contenders go into a single vector. AddWays, AddPaths and AddOpenGl append to it and main adds
// two more; RunRounds then times them, and the printing functions turn the times into medians and
// ratios. Contenders are found again by index alone, so the order of appending is part of the
// contract. The steps hold references to main's scene, floors and OpenGL upload, which must
// outlive the rounds. The forced vector path is state shared between steps.
constexpr RoundsPlan kPlan{101, 8};
// Two bytes for each 5-6-5 pixel: 640 * 480 * 2 = 614400.
constexpr size_t kPictureBytes = 640 * 480 * 2;
// These four limits are printed beside the measured ratios and do not alter the exit status. This
// one is a lower bound, as SDL's time is divided by ours; the other three are upper bounds.
constexpr double kLeastSpeedUpOverSdl = 2.6;
constexpr double kMostOverLeastWork = 1.3;
constexpr double kMostUploadOverMemcpy = 1.3;
constexpr double kMostListOverArray = 1.2;

// Takes the first "model name" line, so on a machine with several cores the first one listed
// speaks for them. If the file cannot be opened, the first getline fails and the fallback is
// returned.
std::string ProcessorName() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        // rfind with position 0 tries a match at the start of the line only, so it works as a
        // starts-with test.
        if (line.rfind("model name", 0) == 0) {
            const size_t colon = line.find(':');
            // Skips the colon and the space after it: in "model name", tab, ": X" the colon is at
            // 11 and the name begins at 13.
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    }
    return "unknown processor";
}

// The four ways of drawing a frame, in one cache state; indexes into the contenders.
struct StateContenders {
    const char* title;
    // Positions stay right while the vector grows, where pointers to its elements would be left
    // dangling by a reallocation.
    size_t ours;
    size_t sdl;
    size_t copy;
    size_t fill;
    size_t plain;
    size_t floor;
};

// Appends six contenders that share a cache state and differ in their steps. main writes their
// positions out by hand, so a contender added or moved here means changing the numbers in both of
// its StateContenders.
void AddWays(FrameScene& scene, FrameFloors& floors, LeastWorkFloor& least, CacheState state,
             const char* suffix, std::vector<Contender>* contenders) {
    Contender ours{std::string("our frame") + suffix, state, {}, {}};
    Contender sdl{std::string("SDL at its best") + suffix, state, {}, {}};
    Contender copy{std::string("memcpy floor") + suffix, state, {}, {}};
    Contender fill{std::string("memset floor") + suffix, state, {}, {}};
    Contender plain{std::string("plain frame") + suffix, state, {}, {}};
    Contender floor{std::string("least-work floor") + suffix, state, {}, {}};
    // Read once and captured by value, because the floor is told its path on every call while our
    // own drawing takes the path currently in force.
    const SimdPath best = BestSimdPath();
    for (int i = 0; i < kPieceCount; ++i) {
        const Piece piece = static_cast<Piece>(i);
        ours.steps[static_cast<size_t>(i)] = [&scene, piece] {
            // A step from AddPaths leaves its path forced when it returns, and contenders run in a
            // shuffled order, so our frame clears the setting before each piece.
            UnforceSimdPath();
            scene.DrawOurs(piece);
        };
        sdl.steps[static_cast<size_t>(i)] = [&scene, piece] { scene.DrawSdl(piece); };
        copy.steps[static_cast<size_t>(i)] = [&floors, piece] { floors.Copy(piece); };
        fill.steps[static_cast<size_t>(i)] = [&floors, piece] { floors.Fill(piece); };
        plain.steps[static_cast<size_t>(i)] = [&scene, piece] { scene.DrawPlainly(piece); };
        floor.steps[static_cast<size_t>(i)] = [&least, piece, best] { least.Draw(piece, best); };
    }
    // The order in this list fixes the positions: ours is at the old size of the vector, floor at
    // the old size plus 5.
    for (const Contender& c : {ours, sdl, copy, fill, plain, floor}) {
        contenders->push_back(c);
    }
}

// Our frame with one vector path forced, and the least-work floor of that path's
// processors, for every path this processor has.
struct PathContenders {
    SimdPath path;
    size_t ours;
    size_t floor;
};

// Appends two contenders per path, both in the game loop's cache state, and returns where they
// are. Path and floor are paired so that a narrow path is measured against what its own vector
// width can do.
std::vector<PathContenders> AddPaths(FrameScene& scene, LeastWorkFloor& least,
                                     std::vector<Contender>* contenders) {
    std::vector<PathContenders> paths;
    // Counts up to and including the best path, which relies on the SimdPath values running
    // without gaps from the narrowest to the widest.
    for (int p = 0; p <= static_cast<int>(BestSimdPath()); ++p) {
        const SimdPath path = static_cast<SimdPath>(p);
        Contender ours{
            std::string("our frame, ") + SimdPathName(path), CacheState::kGameLoop, {}, {}};
        Contender floor{
            std::string("least-work floor, ") + SimdPathName(path), CacheState::kGameLoop, {}, {}};
        for (int i = 0; i < kPieceCount; ++i) {
            const Piece piece = static_cast<Piece>(i);
            ours.steps[static_cast<size_t>(i)] = [&scene, piece, path] {
                // Forced inside the step and not once at setup, since steps of other contenders
                // run in between and change or clear the setting.
                ForceSimdPath(path);
                scene.DrawOurs(piece);
            };
            floor.steps[static_cast<size_t>(i)] = [&least, piece, path] {
                least.Draw(piece, path);
            };
        }
        // Must come before the two push_backs, as it predicts their positions: with 12 contenders
        // already there, the first path gets 12 and 13.
        paths.push_back(PathContenders{path, contenders->size(), contenders->size() + 1});
        contenders->push_back(ours);
        contenders->push_back(floor);
    }
    return paths;
}

// Our frame uploaded into the OpenGL renderer's texture: widened, through the
// table, and a memcpy of the same output bytes.
struct GlContenders {
    size_t widened;
    size_t table;
    size_t copy;
};

// Appends three contenders that draw our frame alike and differ in the upload step alone. The
// returned positions are computed from the size before anything is appended.
GlContenders AddOpenGl(FrameScene& scene, OpenGlUpload& gl, std::vector<Contender>* contenders) {
    const GlContenders at{contenders->size(), contenders->size() + 1, contenders->size() + 2};
    const char* names[] = {"our frame, OpenGL upload widened",
                           "our frame, OpenGL through the table",
                           "our frame, memcpy into the OpenGL texture"};
    for (int kind = 0; kind < 3; ++kind) {
        Contender c{names[kind], CacheState::kGameLoop, {}, {}};
        for (int i = 0; i < kPieceCount; ++i) {
            const Piece piece = static_cast<Piece>(i);
            std::function<void()> step;
            if (piece == Piece::kUpload) {
                // The [&] lambdas outlive this call but use only scene and gl, which are
                // references to objects of main. A loop variable such as piece or kind has to be
                // captured by value, as the steps below do.
                step =
                    kind == 0 ? std::function<void()>([&] {
                        UnforceSimdPath();
                        gl.UploadWidened(scene.BackBuffer());
                    })
                    : kind == 1
                        ? std::function<void()>([&] { gl.UploadThroughTable(scene.BackBuffer()); })
                        : std::function<void()>([&] { gl.CopyOutputBytes(scene.BackBuffer()); });
            } else if (piece == Piece::kHandOver) {
                // A step of its own, so that the time OpenGL takes to accept the texture is
                // reported apart from the time spent writing the pixels.
                step = [&gl] { gl.HandOver(); };
            } else {
                step = [&scene, piece] {
                    UnforceSimdPath();
                    scene.DrawOurs(piece);
                };
            }
            c.steps[static_cast<size_t>(i)] = step;
        }
        contenders->push_back(c);
    }
    return at;
}

// Gives the median and the middle half, 17 characters wide for values below 100, to fit the %-17s
// headings: 3.1 with quarters 3.05 and 3.2 becomes " 3.10  3.05-3.20 ".
std::string Figure(const Spread& s) {
    char text[48];
    std::snprintf(text, sizeof text, "%5.2f %5.2f-%-5.2f", s.median, s.lowQuarter, s.highQuarter);
    return text;
}

// Prints medians in microseconds, then the ratios. The ratios are medians of per-round quotients,
// so they need not equal the quotient of the two medians in the same row. Above 1, SDL/ours means
// ours is faster; the other three show how far ours lies above a floor.
void PrintRow(const char* name, size_t bytes, const std::vector<Contender>& c,
              const StateContenders& at, Piece first, Piece last) {
    const std::vector<double> ours = StepTimes(c[at.ours], first, last);
    const std::vector<double> sdl = StepTimes(c[at.sdl], first, last);
    const std::vector<double> copy = StepTimes(c[at.copy], first, last);
    const std::vector<double> fill = StepTimes(c[at.fill], first, last);
    const std::vector<double> plain = StepTimes(c[at.plain], first, last);
    const std::vector<double> floor = StepTimes(c[at.floor], first, last);
    std::printf(
        "  %-12s %8zu %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f  %s %s %s %s\n", name, bytes,
        SpreadOf(ours).median, SpreadOf(sdl).median, SpreadOf(copy).median, SpreadOf(fill).median,
        SpreadOf(plain).median, SpreadOf(floor).median, Figure(SpreadOf(Ratios(sdl, ours))).c_str(),
        Figure(SpreadOf(Ratios(ours, copy))).c_str(), Figure(SpreadOf(Ratios(ours, plain))).c_str(),
        Figure(SpreadOf(Ratios(ours, floor))).c_str());
}

void PrintState(const FrameScene& scene, const std::vector<Contender>& c,
                const StateContenders& at) {
    std::printf("\n%s\n", at.title);
    std::printf("  %-12s %8s %7s %7s %7s %7s %7s %7s  %-17s %-17s %-17s %-17s\n", "piece", "bytes",
                "ours", "SDL", "memcpy", "memset", "plain", "floor", "SDL/ours", "ours/memcpy",
                "ours/plain", "ours/floor");
    // Sums the bytes of the pieces passed so far. It is the right total for the "drawing" row only
    // because the drawn pieces come before kUpload in Piece.
    size_t drawn = 0;
    for (int i = 0; i < kPieceCount; ++i) {
        const Piece piece = static_cast<Piece>(i);
        if (piece == Piece::kHandOver) {
            continue;  // only the OpenGL upload has one
        }
        if (piece == Piece::kUpload) {
            PrintRow("drawing", drawn, c, at, Piece::kBackground, Piece::kFrontLayer);
        } else {
            drawn += scene.BytesWritten(piece);
        }
        PrintRow(PieceName(piece), scene.BytesWritten(piece), c, at, piece, piece);
    }
}

// Takes only SDL's position from loop; the columns for our frame and the floor come from the
// contenders of each path. Pairs such as 50.0/40.0 are two times, not a quotient.
void PrintPaths(const std::vector<Contender>& c, const StateContenders& loop,
                const std::vector<PathContenders>& paths) {
    std::printf(
        "\nThe drawing with each vector path forced, beside the least-work floor of that path's\n"
        "processors and SDL at its best (game loop's cache state), microseconds, ours / floor:\n");
    std::printf("  %-8s %13s %13s %13s %13s %13s  %-17s %-17s\n", "path", "drawing", "background",
                "layers", "particles", "sprites", "ours/floor", "SDL/ours");
    // SDL has one series for all paths, so the SDL/ours column changes from row to row through our
    // time alone.
    const std::vector<double> sdl = StepTimes(c[loop.sdl], Piece::kBackground, Piece::kFrontLayer);
    auto median = [&c](size_t at, Piece first, Piece last) {
        return SpreadOf(StepTimes(c[at], first, last)).median;
    };
    // StepTimes takes one unbroken range of pieces, so the three layers are asked for one by one.
    // The result is a sum of medians, which can differ slightly from the median of the per-round
    // sums.
    auto layers = [&c](size_t at) {
        double sum = 0;
        for (Piece piece : {Piece::kBackLayer, Piece::kMainLayer, Piece::kFrontLayer}) {
            sum += SpreadOf(StepTimes(c[at], piece, piece)).median;
        }
        return sum;
    };
    for (const PathContenders& p : paths) {
        const std::vector<double> ours =
            StepTimes(c[p.ours], Piece::kBackground, Piece::kFrontLayer);
        const std::vector<double> floor =
            StepTimes(c[p.floor], Piece::kBackground, Piece::kFrontLayer);
        std::printf(
            "  %-8s %6.1f/%-6.1f %6.1f/%-6.1f %6.1f/%-6.1f %6.1f/%-6.1f %6.1f/%-6.1f  %s %s\n",
            SimdPathName(p.path), SpreadOf(ours).median, SpreadOf(floor).median,
            median(p.ours, Piece::kBackground, Piece::kBackground),
            median(p.floor, Piece::kBackground, Piece::kBackground), layers(p.ours),
            layers(p.floor), median(p.ours, Piece::kParticles, Piece::kParticles),
            median(p.floor, Piece::kParticles, Piece::kParticles),
            median(p.ours, Piece::kSprites, Piece::kSprites),
            median(p.floor, Piece::kSprites, Piece::kSprites),
            Figure(SpreadOf(Ratios(ours, floor))).c_str(),
            Figure(SpreadOf(Ratios(sdl, ours))).c_str());
    }
}

// Shows the extremes next to the middle half, so one disturbed round can be told from a wide
// spread. The target is text to read beside the figure; nothing here compares the two.
void PrintTarget(const char* what, const std::vector<double>& ratios, const char* target) {
    const Spread s = SpreadOf(ratios);
    std::printf("  %-58s %5.2fx  middle half %5.2f-%-5.2f  all %5.2f-%-5.2f  %s\n", what, s.median,
                s.lowQuarter, s.highQuarter, s.least, s.most, target);
}

// Draws each piece both ways in Piece order and compares once at the end, so false says that the
// pictures differ but not which piece is to blame. The flag swaps the source of our particles and
// leaves the other pieces alone.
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
    // A directory given as the first argument takes the place of the one built in.
    const std::string media = argc > 1 ? argv[1] : BRUMBIX_MEDIA_DIR;
    FrameScene scene(media);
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
    FrameFloors floors(scene, kPictureBytes);
    // Its rows keep pointers into the scene's pictures, so the scene is declared first and
    // destroyed last.
    LeastWorkFloor least(scene);
    CacheEmptier emptier;
    OpenGlUpload gl;
    // Failing to open is not an error: the OpenGL contenders are left out and the reason is
    // printed in place of their rows.
    const bool haveGl = gl.Open();

    std::vector<Contender> c;
    AddWays(scene, floors, least, CacheState::kGameLoop, "", &c);
    AddWays(scene, floors, least, CacheState::kCold, ", cold", &c);
    // Matches the first AddWays call, which starts on an empty vector.
    const StateContenders loop{
        "In the game loop's cache state (each frame right after the upload "
        "of the one before), microseconds:",
        0,
        1,
        2,
        3,
        4,
        5};
    // The same order shifted by the six contenders of the first call. Anything appended before the
    // two calls would make both sets wrong.
    const StateContenders cold{
        "Cold (the second-level cache emptied before each frame), "
        "microseconds:",
        6,
        7,
        8,
        9,
        10,
        11};
    const std::vector<PathContenders> paths = AddPaths(scene, least, &c);
    // Read only under haveGl, once AddOpenGl has filled it in; left at zero, the positions would
    // point at our software frame.
    GlContenders glAt{0, 0, 0};
    if (haveGl) {
        glAt = AddOpenGl(scene, gl, &c);
    }
    // Taken from the size because the position varies: with two vector paths it is 12 + 4 = 16, or
    // 19 when OpenGL adds its three.
    const size_t array = c.size();
    Contender fromArray{"our frame, particles from a flat array", CacheState::kGameLoop, {}, {}};
    for (int i = 0; i < kPieceCount; ++i) {
        const Piece piece = static_cast<Piece>(i);
        // Only the particle step differs from our normal frame, so the ratio between the two
        // isolates the cost of walking the game's list.
        fromArray.steps[static_cast<size_t>(i)] =
            piece == Piece::kParticles
                ? std::function<void()>([&] { scene.DrawParticlesFromArray(); })
                : std::function<void()>([&scene, piece] {
                      UnforceSimdPath();
                      scene.DrawOurs(piece);
                  });
    }
    c.push_back(fromArray);
    const size_t update = c.size();
    Contender listUpdate{"one update of the game's list", CacheState::kGameLoop, {}, {}};
    // The update borrows the particle slot, which is why its time is later read as kParticles. The
    // upload step keeps the cache as a frame would leave it, and the remaining slots stay empty.
    listUpdate.steps[static_cast<size_t>(Piece::kParticles)] = [&] { scene.UpdateParticleList(); };
    listUpdate.steps[static_cast<size_t>(Piece::kUpload)] = [&] { scene.DrawOurs(Piece::kUpload); };
    c.push_back(listUpdate);

    // The times that StepTimes reads come from this call, so it must follow the last push_back and
    // precede all printing.
    RunRounds(kPlan, &emptier, &c);
    // The last step to run may have left a path forced, and the check below should draw the way
    // the game does.
    UnforceSimdPath();
    // Checked again because the rounds have updated the particle list and drawn many frames since.
    // On a difference the program ends before it prints any figure.
    if (!SameFrames(scene, false)) {
        std::fprintf(stderr, "brumbix_bench: our frame and SDL's differ after the rounds\n");
        return 1;
    }

    const RunsPerTile runs = scene.TileRuns();
    std::printf(
        "Worst-case play frame of the game's own pictures on %s (second-level cache %zu KiB,\n"
        "vector paths here: up to %s): tiles with %d-%d opaque runs each (%.0f %% key pixels\n"
        "in the sheet), %d of 200 sprites cut by an edge, %zu particles. Medians of %d rounds of\n"
        "%d frames each, the contenders in a shuffled order every round; ratios taken per round,\n"
        "with their middle half. memcpy and memset: the piece's bytes in one stretch; plain: the\n"
        "same places with copies opaque and particles loaded and stored back; floor: the least\n"
        "work for the same pixels (one aligned memcpy for the background, masked rows of the\n"
        "copies as they land, a bare read-modify-write per dot, a memcpy upload).\n",
        ProcessorName().c_str(), emptier.SecondLevelBytes() / 1024, SimdPathName(BestSimdPath()),
        runs.least, runs.most, 100.0 * scene.KeyShareOfSheet(), scene.ClippedSprites(),
        scene.ParticleCount(), kPlan.rounds, kPlan.framesPerRound);
    PrintState(scene, c, loop);
    PrintState(scene, c, cold);
    PrintPaths(c, loop, paths);

    // Covers the pieces from background to front layer and leaves the upload out; the targets
    // below use the same series.
    const std::vector<double> drawOurs =
        StepTimes(c[loop.ours], Piece::kBackground, Piece::kFrontLayer);
    std::printf("\nUploads (game loop's cache state), microseconds:\n");
    const std::vector<double> softUpload = StepTimes(c[loop.ours], Piece::kUpload, Piece::kUpload);
    const std::vector<double> softFloor = StepTimes(c[loop.copy], Piece::kUpload, Piece::kUpload);
    std::printf("  %-46s %7.1f  memcpy of its %zu bytes %7.1f\n",
                "software renderer, 5-6-5 texture, copied", SpreadOf(softUpload).median,
                kPictureBytes, SpreadOf(softFloor).median);
    if (haveGl) {
        // The OpenGL uploads are held against a memcpy of their own output, TextureBytes() long,
        // and not against the 5-6-5 picture.
        const std::vector<double> widened =
            StepTimes(c[glAt.widened], Piece::kUpload, Piece::kUpload);
        const std::vector<double> table = StepTimes(c[glAt.table], Piece::kUpload, Piece::kUpload);
        const std::vector<double> copy = StepTimes(c[glAt.copy], Piece::kUpload, Piece::kUpload);
        std::printf("  %-46s %7.1f  memcpy of its %zu bytes %7.1f\n",
                    ("OpenGL (" + gl.Describe() + "), widened").c_str(), SpreadOf(widened).median,
                    gl.TextureBytes(), SpreadOf(copy).median);
        // Table over widened: 2.00 would mean that the table takes twice as long.
        std::printf("  %-46s %7.1f  (%s faster widened)\n", "the same through SDL's table",
                    SpreadOf(table).median, Figure(SpreadOf(Ratios(table, widened))).c_str());
        std::printf(
            "  %-46s %7.1f\n", "OpenGL's own hand-over (the unlock), widened",
            SpreadOf(StepTimes(c[glAt.widened], Piece::kHandOver, Piece::kHandOver)).median);
    } else {
        std::printf("  OpenGL: not measured (%s)\n", gl.Why().c_str());
    }

    // One buffer serves all the limits, so each PrintTarget has to run before the next snprintf
    // overwrites the text.
    char target[32];
    std::printf("\nTargets, in the game loop's cache state:\n");
    std::snprintf(target, sizeof target, "target >= %.1f", kLeastSpeedUpOverSdl);
    PrintTarget("drawing: SDL at its best over ours",
                Ratios(StepTimes(c[loop.sdl], Piece::kBackground, Piece::kFrontLayer), drawOurs),
                target);
    std::snprintf(target, sizeof target, "target <= %.1f", kMostOverLeastWork);
    for (const PathContenders& p : paths) {
        const std::string what =
            std::string("drawing, ") + SimdPathName(p.path) + " forced: over its least-work floor";
        PrintTarget(what.c_str(),
                    Ratios(StepTimes(c[p.ours], Piece::kBackground, Piece::kFrontLayer),
                           StepTimes(c[p.floor], Piece::kBackground, Piece::kFrontLayer)),
                    target);
    }
    // This line and the next carry no target; they are there for orientation.
    PrintTarget("drawing: ours over the memcpy floor of its bytes",
                Ratios(drawOurs, StepTimes(c[loop.copy], Piece::kBackground, Piece::kFrontLayer)),
                "");
    PrintTarget("drawing: ours over the plain frame",
                Ratios(drawOurs, StepTimes(c[loop.plain], Piece::kBackground, Piece::kFrontLayer)),
                "");
    std::snprintf(target, sizeof target, "target <= %.1f", kMostUploadOverMemcpy);
    PrintTarget("upload, software: over a memcpy of its output bytes",
                Ratios(softUpload, softFloor), target);
    if (haveGl) {
        PrintTarget("upload, OpenGL: widened over a memcpy of its output bytes",
                    Ratios(StepTimes(c[glAt.widened], Piece::kUpload, Piece::kUpload),
                           StepTimes(c[glAt.copy], Piece::kUpload, Piece::kUpload)),
                    target);
    }
    std::snprintf(target, sizeof target, "target <= %.1f", kMostListOverArray);
    PrintTarget("particles: from the game's list over a flat array",
                Ratios(StepTimes(c[loop.ours], Piece::kParticles, Piece::kParticles),
                       StepTimes(c[array], Piece::kParticles, Piece::kParticles)),
                target);
    // The update has its own contender because no frame above includes it; its cost comes on top
    // of the drawing.
    std::printf(
        "\nNot in the frame: one update of the game's list %.1f us; particles from a "
        "flat array %.1f us\n",
        SpreadOf(StepTimes(c[update], Piece::kParticles, Piece::kParticles)).median,
        SpreadOf(StepTimes(c[array], Piece::kParticles, Piece::kParticles)).median);
    return 0;
}
