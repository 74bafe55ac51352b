// The worst-case play frame's drawing, ours beside SDL_BlitSurface on the same
// RGB565 pictures: the wrapping background (four opaque copies), three layers of
// colour-keyed 32 x 32 tiles at a sub-tile offset (1 008 copies), 200 keyed
// sprites and 12 800 blended particles; and the tiles alone over one full-screen
// copy. The benchmark needs SDL for the comparison; the game itself never sees it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTileSize = 32;
constexpr int kSheetColumns = 6;
constexpr int kSheetRows = 6;
constexpr int kLayers = 3;
constexpr int kVisibleColumns = 21;  // 640 / 32 + 1 at a sub-tile offset
constexpr int kVisibleRows = 16;     // 480 / 32 + 1
constexpr int kOffsetX = -13;
constexpr int kOffsetY = -7;
constexpr int kSprites = 200;
constexpr int kBackgroundX = 217;   // where the wrapping background is cut this frame
constexpr int kBackgroundY = 133;
constexpr int kDebrisPieces = 32;
constexpr int kSparksPerUpdate = 4;
constexpr int kSparkLife = 100;     // 32 x 4 x 100 = 12 800 particles
constexpr uint16_t kKey = 0xF81F;

uint32_t g_seed = 12345;
uint32_t NextRandom()
{
    g_seed = g_seed * 214013u + 2531011u;
    return (g_seed >> 16) & 0x7FFF;
}

// Tiles of the kinds a level has: solid ground, round shapes, sparse grass.
uint16_t TilePixel(int tile, int x, int y)
{
    const uint16_t colour = static_cast<uint16_t>(0x2104 + tile * 0x0841 + (x ^ y));
    switch (tile % 3) {
    case 0:
        return colour;
    case 1: {
        const int dx = x - 16;
        const int dy = y - 16;
        return dx * dx + dy * dy < 14 * 14 ? colour : kKey;
    }
    default:
        return (x % 5 < 2 && y > (x * 7) % 20) ? colour : kKey;
    }
}

// The frame sizes of the game's sprite sheets: player, Flyer, Wanderer, debris, Crawler.
constexpr int kSpriteSizes[][2] = {{48, 48}, {32, 32}, {32, 64}, {16, 16}, {64, 32}};
constexpr int kSpriteKinds = 5;

struct Sprite {
    int kind;
    int x;
    int y;
};

struct Particle {
    int x;
    int y;
    uint16_t weight;
};

struct Scene {
    Surface back;
    Surface background;
    Surface sheet;
    std::vector<int> tiles;  // layer-major, row-major visible tile indices
    std::vector<Particle> particles;
    Surface spriteFrames[kSpriteKinds];   // one keyed frame per kind, as the objects keep them
    std::vector<Sprite> sprites;
    std::vector<SDL_Surface*> sdlSprites;  // the same frames, keyed, RLE
    SDL_Surface* sdlBack = nullptr;
    SDL_Surface* sdlBackground = nullptr;
    SDL_Surface* sdlSheet = nullptr;     // keyed, RLE
    SDL_Surface* sdlSheetPlain = nullptr;  // keyed, no RLE
    std::vector<SDL_Surface*> sdlTiles;  // one keyed RLE surface per tile

    Scene()
    {
        back.Create(kScreenWidth, kScreenHeight);
        background.Create(kScreenWidth, kScreenHeight);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                background.PutPixel(x, y, static_cast<uint16_t>(x * 31 + y * 7));
            }
        }
        sheet.Create(kSheetColumns * kTileSize, kSheetRows * kTileSize);
        for (int t = 0; t < kSheetColumns * kSheetRows; ++t) {
            for (int y = 0; y < kTileSize; ++y) {
                for (int x = 0; x < kTileSize; ++x) {
                    sheet.PutPixel((t % kSheetColumns) * kTileSize + x, (t / kSheetColumns) * kTileSize + y,
                                   TilePixel(t, x, y));
                }
            }
        }
        sheet.SetColourKey(kKey);
        for (int i = 0; i < kLayers * kVisibleColumns * kVisibleRows; ++i) {
            tiles.push_back(static_cast<int>(NextRandom() % (kSheetColumns * kSheetRows)));
        }
        // The debris's sparks at their most: 32 pieces flying, each shedding four
        // sparks per update that fall for 100 updates, oldest first in the list.
        struct Piece {
            float x, y, vx, vy;
        };
        std::vector<Piece> pieces;
        for (int i = 0; i < kDebrisPieces; ++i) {
            pieces.push_back(Piece{static_cast<float>(40 + NextRandom() % 560), static_cast<float>(100 + NextRandom() % 200),
                                   static_cast<float>(static_cast<int>(NextRandom() % 9) - 4),
                                   -static_cast<float>(NextRandom() % 8)});
        }
        for (int age = kSparkLife - 1; age >= 0; --age) {
            for (const Piece& piece : pieces) {
                // Where the piece was when it shed these sparks, and how far they fell.
                const float bornX = piece.x - piece.vx * age;
                const float bornY = piece.y - piece.vy * age;
                const float fall = 0.1f * age * (age + 1);
                for (int k = 0; k < kSparksPerUpdate; ++k) {
                    particles.push_back(Particle{static_cast<int>(bornX) + 4 + static_cast<int>(NextRandom() % 7),
                                                 static_cast<int>(bornY + age + fall) + 4 + static_cast<int>(NextRandom() % 7),
                                                 static_cast<uint16_t>(kSparkLife - age)});
                }
            }
        }
        for (int kind = 0; kind < kSpriteKinds; ++kind) {
            const int w = kSpriteSizes[kind][0];
            const int h = kSpriteSizes[kind][1];
            spriteFrames[kind].Create(w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // An oval figure on the key colour, which the top-left pixel holds.
                    const int dx = 2 * x - w;
                    const int dy = 2 * y - h;
                    const bool inside = dx * dx * h * h + dy * dy * w * w < w * w * h * h * 9 / 10;
                    spriteFrames[kind].PutPixel(x, y, inside ? static_cast<uint16_t>(0x8410 + kind * 0x1082 + x) : kKey);
                }
            }
            spriteFrames[kind].SetColourKeyFromTopLeft();
        }
        for (int i = 0; i < kSprites; ++i) {
            sprites.push_back(Sprite{static_cast<int>(NextRandom() % kSpriteKinds),
                                     static_cast<int>(NextRandom() % 700) - 40,
                                     static_cast<int>(NextRandom() % 540) - 40});
        }

        sdlBack = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
        sdlBackground = Copy(background);
        sdlSheet = Copy(sheet);
        SDL_SetColorKey(sdlSheet, SDL_TRUE, kKey);
        SDL_SetSurfaceRLE(sdlSheet, 1);
        sdlSheetPlain = Copy(sheet);
        SDL_SetColorKey(sdlSheetPlain, SDL_TRUE, kKey);
        for (int t = 0; t < kSheetColumns * kSheetRows; ++t) {
            SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, kTileSize, kTileSize, 16, SDL_PIXELFORMAT_RGB565);
            SDL_Rect rect = TileRect(t);
            SDL_SetColorKey(sdlSheetPlain, SDL_FALSE, 0);
            SDL_BlitSurface(sdlSheetPlain, &rect, tile, nullptr);
            SDL_SetColorKey(sdlSheetPlain, SDL_TRUE, kKey);
            SDL_SetColorKey(tile, SDL_TRUE, kKey);
            SDL_SetSurfaceRLE(tile, 1);
            sdlTiles.push_back(tile);
        }
        for (int kind = 0; kind < kSpriteKinds; ++kind) {
            SDL_Surface* frame = Copy(spriteFrames[kind]);
            SDL_SetColorKey(frame, SDL_TRUE, kKey);
            SDL_SetSurfaceRLE(frame, 1);
            sdlSprites.push_back(frame);
        }
    }

    ~Scene()
    {
        for (SDL_Surface* tile : sdlTiles) {
            SDL_FreeSurface(tile);
        }
        for (SDL_Surface* frame : sdlSprites) {
            SDL_FreeSurface(frame);
        }
        SDL_FreeSurface(sdlBack);
        SDL_FreeSurface(sdlBackground);
        SDL_FreeSurface(sdlSheet);
        SDL_FreeSurface(sdlSheetPlain);
    }

    static SDL_Rect TileRect(int t)
    {
        return SDL_Rect{(t % kSheetColumns) * kTileSize, (t / kSheetColumns) * kTileSize, kTileSize, kTileSize};
    }

    static SDL_Surface* Copy(const Surface& picture)
    {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, picture.GetWidth(), picture.GetHeight(), 16, SDL_PIXELFORMAT_RGB565);
        for (int y = 0; y < picture.GetHeight(); ++y) {
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                        picture.GetPixels() + y * picture.GetPitch(), picture.GetWidth() * 2);
        }
        return surface;
    }
};

// The machine may be busy: every benchmark runs several times and the fastest
// repetition stands for it (noise only ever adds time).
double Fastest(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

#define BRUMBIX_BENCHMARK(function)                                                        \
    BENCHMARK(function)                                                                    \
        ->Unit(benchmark::kMicrosecond)                                                    \
        ->Repetitions(7)                                                                   \
        ->ComputeStatistics("min", Fastest)                                                \
        ->ReportAggregatesOnly(true)

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void DrawLayerOurs(Scene& s, int layer)
{
    const int* tile = s.tiles.data() + layer * kVisibleRows * kVisibleColumns;
    for (int row = 0; row < kVisibleRows; ++row) {
        for (int column = 0; column < kVisibleColumns; ++column, ++tile) {
            const SDL_Rect r = Scene::TileRect(*tile);
            const Rect source{r.x, r.y, r.x + kTileSize, r.y + kTileSize};
            s.sheet.DrawKeyed(&s.back, kOffsetX + column * kTileSize, kOffsetY + row * kTileSize, &source);
        }
    }
}

// Each particle is a 2 x 2 square: one BlendSquare, or four BlendPixel calls.
void DrawParticlesOurs(Scene& s, bool squares = true)
{
    s.back.Lock();
    if (squares) {
        for (const Particle& p : s.particles) {
            s.back.BlendSquare(p.x, p.y, 0xF800, p.weight);
        }
    } else {
        for (const Particle& p : s.particles) {
            s.back.BlendPixel(p.x, p.y, 0xF800, p.weight);
            s.back.BlendPixel(p.x, p.y + 1, 0xF800, p.weight);
            s.back.BlendPixel(p.x + 1, p.y, 0xF800, p.weight);
            s.back.BlendPixel(p.x + 1, p.y + 1, 0xF800, p.weight);
        }
    }
    s.back.Unlock();
}

// The background wraps: four copies of its quarters fill the screen.
void DrawBackgroundOurs(Scene& s)
{
    const int w = kScreenWidth;
    const int h = kScreenHeight;
    const Rect parts[4] = {{kBackgroundX, kBackgroundY, w, h}, {0, kBackgroundY, kBackgroundX, h},
                           {kBackgroundX, 0, w, kBackgroundY}, {0, 0, kBackgroundX, kBackgroundY}};
    const int at[4][2] = {{0, 0}, {w - kBackgroundX, 0}, {0, h - kBackgroundY}, {w - kBackgroundX, h - kBackgroundY}};
    for (int i = 0; i < 4; ++i) {
        s.background.DrawOpaque(&s.back, at[i][0], at[i][1], &parts[i]);
    }
}

// tilesOnly: one background copy and the three layers. Otherwise the whole
// worst-case play frame in the game's order.
void DrawOurs(Scene& s, bool tilesOnly)
{
    if (tilesOnly) {
        s.background.DrawOpaque(&s.back, 0, 0);
        for (int layer = 0; layer < kLayers; ++layer) {
            DrawLayerOurs(s, layer);
        }
        return;
    }
    DrawBackgroundOurs(s);
    DrawLayerOurs(s, 0);
    DrawParticlesOurs(s);
    DrawLayerOurs(s, 1);
    for (const Sprite& sprite : s.sprites) {
        s.spriteFrames[sprite.kind].DrawKeyed(&s.back, sprite.x, sprite.y);
    }
    DrawLayerOurs(s, 2);
}

enum class SdlTiles { Sheet, SheetRle, TileRle };

// The particle blend as a game on SDL writes it: per pixel, clipped, same formula.
inline void SdlBlend(SDL_Surface* target, int x, int y, uint32_t colour, int w)
{
    if (x < 0 || y < 0 || x >= target->w || y >= target->h) {
        return;
    }
    uint16_t* pixel = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x;
    const uint32_t old = *pixel;
    const int v = 256 - w;
    const uint32_t r = (((colour >> 11) & 31) * w + ((old >> 11) & 31) * v) >> 8;
    const uint32_t g = (((colour >> 5) & 63) * w + ((old >> 5) & 63) * v) >> 8;
    const uint32_t b = ((colour & 31) * w + (old & 31) * v) >> 8;
    *pixel = static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

void DrawLayerSdl(Scene& s, SdlTiles mode, int layer)
{
    const int* tile = s.tiles.data() + layer * kVisibleRows * kVisibleColumns;
    SDL_Surface* sheet = mode == SdlTiles::Sheet ? s.sdlSheetPlain : s.sdlSheet;
    for (int row = 0; row < kVisibleRows; ++row) {
        for (int column = 0; column < kVisibleColumns; ++column, ++tile) {
            SDL_Rect dst{kOffsetX + column * kTileSize, kOffsetY + row * kTileSize, kTileSize, kTileSize};
            if (mode == SdlTiles::TileRle) {
                SDL_BlitSurface(s.sdlTiles[*tile], nullptr, s.sdlBack, &dst);
            } else {
                SDL_Rect src = Scene::TileRect(*tile);
                SDL_BlitSurface(sheet, &src, s.sdlBack, &dst);
            }
        }
    }
}

void DrawParticlesSdl(Scene& s)
{
    SDL_LockSurface(s.sdlBack);
    for (const Particle& p : s.particles) {
        SdlBlend(s.sdlBack, p.x, p.y, 0xF800, p.weight);
        SdlBlend(s.sdlBack, p.x, p.y + 1, 0xF800, p.weight);
        SdlBlend(s.sdlBack, p.x + 1, p.y, 0xF800, p.weight);
        SdlBlend(s.sdlBack, p.x + 1, p.y + 1, 0xF800, p.weight);
    }
    SDL_UnlockSurface(s.sdlBack);
}

void DrawBackgroundSdl(Scene& s)
{
    const int w = kScreenWidth;
    const int h = kScreenHeight;
    const SDL_Rect parts[4] = {{kBackgroundX, kBackgroundY, w - kBackgroundX, h - kBackgroundY},
                               {0, kBackgroundY, kBackgroundX, h - kBackgroundY},
                               {kBackgroundX, 0, w - kBackgroundX, kBackgroundY},
                               {0, 0, kBackgroundX, kBackgroundY}};
    const int at[4][2] = {{0, 0}, {w - kBackgroundX, 0}, {0, h - kBackgroundY}, {w - kBackgroundX, h - kBackgroundY}};
    for (int i = 0; i < 4; ++i) {
        SDL_Rect src = parts[i];
        SDL_Rect dst{at[i][0], at[i][1], src.w, src.h};
        SDL_BlitSurface(s.sdlBackground, &src, s.sdlBack, &dst);
    }
}

void DrawSdl(Scene& s, SdlTiles mode, bool tilesOnly)
{
    if (tilesOnly) {
        SDL_BlitSurface(s.sdlBackground, nullptr, s.sdlBack, nullptr);
        for (int layer = 0; layer < kLayers; ++layer) {
            DrawLayerSdl(s, mode, layer);
        }
        return;
    }
    DrawBackgroundSdl(s);
    DrawLayerSdl(s, mode, 0);
    DrawParticlesSdl(s);
    DrawLayerSdl(s, mode, 1);
    for (const Sprite& sprite : s.sprites) {
        SDL_Rect dst{sprite.x, sprite.y, 0, 0};
        SDL_BlitSurface(s.sdlSprites[sprite.kind], nullptr, s.sdlBack, &dst);
    }
    DrawLayerSdl(s, mode, 2);
}

// Both ways must leave the same picture, or the comparison means nothing.
bool SamePicture(Scene& s)
{
    for (int y = 0; y < kScreenHeight; ++y) {
        if (std::memcmp(s.back.GetPixels() + y * s.back.GetPitch(),
                        static_cast<uint8_t*>(s.sdlBack->pixels) + y * s.sdlBack->pitch, kScreenWidth * 2) != 0) {
            return false;
        }
    }
    return true;
}

void BM_TilesOurs(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        DrawOurs(s, true);
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_TilesOurs);

void BM_TilesSdlSheet(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        DrawSdl(s, SdlTiles::Sheet, true);
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_TilesSdlSheet);

void BM_TilesSdlSheetRle(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        DrawSdl(s, SdlTiles::SheetRle, true);
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_TilesSdlSheetRle);

void BM_TilesSdlTileRle(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        DrawSdl(s, SdlTiles::TileRle, true);
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_TilesSdlTileRle);

// SDL copies a whole 640-pixel-wide picture with streaming stores that bypass the
// cache, so the tiles after it find the back buffer cold. The same tiles after a
// plain memcpy of the background show how much of SDL's time that costs.
void BM_TilesSdlTileRleWarm(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        for (int y = 0; y < kScreenHeight; ++y) {
            std::memcpy(static_cast<uint8_t*>(s.sdlBack->pixels) + y * s.sdlBack->pitch,
                        static_cast<const uint8_t*>(s.sdlBackground->pixels) + y * s.sdlBackground->pitch,
                        kScreenWidth * 2);
        }
        for (int layer = 0; layer < kLayers; ++layer) {
            DrawLayerSdl(s, SdlTiles::TileRle, layer);
        }
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_TilesSdlTileRleWarm);

void BM_FrameOurs(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        DrawOurs(s, false);
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_FrameOurs);

void BM_FrameSdlTileRle(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        DrawSdl(s, SdlTiles::TileRle, false);
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_FrameSdlTileRle);

void BM_ParticlesOurs(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        DrawParticlesOurs(s);
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_ParticlesOurs);

void BM_ParticlesOursByPixel(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        DrawParticlesOurs(s, false);
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_ParticlesOursByPixel);

void BM_ParticlesSdl(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state) {
        DrawParticlesSdl(s);
        benchmark::ClobberMemory();
    }
}
BRUMBIX_BENCHMARK(BM_ParticlesSdl);

// The memory-bandwidth floor: the bytes the tile frame writes, as row copies.
void BM_BandwidthFloor(benchmark::State& state)
{
    Scene& s = GetScene();
    const size_t tileBytes = static_cast<size_t>(kLayers) * kVisibleColumns * kVisibleRows * kTileSize * kTileSize * 2;
    const size_t screenBytes = static_cast<size_t>(kScreenWidth) * kScreenHeight * 2;
    const size_t total = screenBytes + tileBytes;
    for (auto _ : state) {
        size_t done = 0;
        while (done < total) {
            const size_t n = std::min(screenBytes, total - done);
            std::memcpy(s.back.GetPixels(), s.background.GetPixels(), n);
            done += n;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
}
BRUMBIX_BENCHMARK(BM_BandwidthFloor);

// Collects the times so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const std::string suffix = "_min";  // the fastest repetition
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                // "BM_TilesOurs/repeats:7_min" stands for BM_TilesOurs.
                times_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* what, const char* ours, const char* theirs)
    {
        if (times_.count(ours) != 0 && times_.count(theirs) != 0 && times_[ours] > 0) {
            std::printf("%-44s %6.2fx  (%s %.1f us, %s %.1f us)\n", what, times_[theirs] / times_[ours], ours,
                        times_[ours], theirs, times_[theirs]);
        }
    }

    void PrintOverFloor(const char* what, const char* ours, const char* floor)
    {
        if (times_.count(ours) != 0 && times_.count(floor) != 0 && times_[floor] > 0) {
            std::printf("%-44s %6.2fx  (%s %.1f us, %s %.1f us)\n", what, times_[ours] / times_[floor], ours,
                        times_[ours], floor, times_[floor]);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    SDL_SetMainReady();
    Scene& s = GetScene();
    DrawOurs(s, false);
    DrawSdl(s, SdlTiles::TileRle, false);
    if (!SamePicture(s)) {
        std::fprintf(stderr, "brumbix_bench: our frame and SDL's differ; the comparison would mean nothing\n");
        return 1;
    }
    DrawOurs(s, true);
    DrawSdl(s, SdlTiles::SheetRle, true);
    if (!SamePicture(s)) {
        std::fprintf(stderr, "brumbix_bench: our tiles and SDL's sheet copies differ\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nSpeed-up over SDL_BlitSurface, fastest repetitions (higher is better):\n");
    reporter.PrintRatio("tiles vs SDL, keyed sheet", "BM_TilesOurs", "BM_TilesSdlSheet");
    reporter.PrintRatio("tiles vs SDL, RLE sheet", "BM_TilesOurs", "BM_TilesSdlSheetRle");
    reporter.PrintRatio("tiles vs SDL at its best, RLE tile surfaces", "BM_TilesOurs", "BM_TilesSdlTileRle");
    reporter.PrintRatio("tiles vs SDL tiles over a memcpy background", "BM_TilesOurs", "BM_TilesSdlTileRleWarm");
    reporter.PrintRatio("worst-case frame vs SDL at its best", "BM_FrameOurs", "BM_FrameSdlTileRle");
    reporter.PrintRatio("particles by square vs the blend on SDL", "BM_ParticlesOurs", "BM_ParticlesSdl");
    reporter.PrintRatio("particles by pixel vs the blend on SDL", "BM_ParticlesOursByPixel", "BM_ParticlesSdl");
    reporter.PrintOverFloor("tiles over the bandwidth floor (lower is better)", "BM_TilesOurs", "BM_BandwidthFloor");
    benchmark::Shutdown();
    return 0;
}
