// The worst-case play frame: the wrapping background cut into four copies, three
// layers of colour-keyed tiles at a sub-tile offset, 200 sprites of the game's
// sizes and 12 800 particles in the game's own list, all on screen; and the same
// pictures as SDL surfaces for SDL_BlitSurface.
#include "bench/frame_scene.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTileSize = 32;
constexpr int kSheetColumns = 6;
constexpr int kSheetRows = 6;
constexpr int kTileCount = kSheetColumns * kSheetRows;
constexpr int kViewColumns = kScreenWidth / kTileSize;  // the layer draws one more
constexpr int kViewRows = kScreenHeight / kTileSize;
constexpr int kVisibleCells = (kViewColumns + 1) * (kViewRows + 1);
constexpr int kLayerColumns = 40;
constexpr int kLayerRows = 30;
// Two cells and 13 pixels across, one cell and 6 pixels down: every edge tile is cut.
constexpr int kCameraX = 2 * kTileSize + 13;
constexpr int kCameraY = 1 * kTileSize + 6;
constexpr int kBackgroundX = 221;  // both offsets off zero: four background copies
constexpr int kBackgroundY = 97;
constexpr int kLayerFillPercent[] = {50, 40, 10};  // back, main, front
constexpr int kLayerCount = 3;
constexpr int kParticles = 12800;
constexpr int kSparksPerUpdate = 128;  // 32 debris pieces shedding four sparks each
constexpr uint16_t kSparkLife = 100;
constexpr int kMinWeight = 8;
constexpr int kMaxWeight = 255;
constexpr int32_t kStillSteps = 1 << 30;  // updates per fade unit: never fades while measured
constexpr uint16_t kKey = 0xF81F;

// The game's sprite sizes and how many of each the frame shows.
struct SpriteKind {
    int width;
    int height;
    int count;
};
constexpr SpriteKind kSpriteKinds[] = {{32, 48, 40}, {32, 32, 60}, {64, 32, 30}, {16, 16, 70}};
constexpr int kFramesPerKind = 4;

uint32_t g_seed = 12345;
uint32_t NextRandom() {
    g_seed = g_seed * 214013u + 2531011u;
    return (g_seed >> 16) & 0x7FFF;
}
int RandomIn(int low, int high)  // both inclusive
{
    const uint32_t wide = (NextRandom() << 15) | NextRandom();
    return low + static_cast<int>(wide % static_cast<uint32_t>(high - low + 1));
}

// Tiles of the kinds a level has: solid ground, round shapes and sparse grass, about
// 41 % key pixels over the sheet. Tile 0 is all key, as its top-left pixel gives the key.
uint16_t TilePixel(int tile, int x, int y) {
    if (tile == 0) {
        return kKey;
    }
    const uint16_t colour = static_cast<uint16_t>(0x2104 + tile * 0x0841 + (x ^ y));
    switch (tile % 3) {
        case 0:
            return colour;
        case 1: {
            const int dx = x - 16;
            const int dy = y - 16;
            return dx * dx + dy * dy < 13 * 13 ? colour : kKey;
        }
        default:
            return (x % 3 == 0 && y > (x * 7) % 20) ? colour : kKey;
    }
}

SDL_Surface* SdlCopyOf(const Surface& picture) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, picture.GetWidth(), picture.GetHeight(), 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < picture.GetHeight(); ++y) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    picture.GetPixels() + static_cast<size_t>(y) * picture.GetPitch(),
                    picture.GetWidth() * 2);
    }
    return surface;
}

SDL_Surface* SdlKeyedCopyOf(const Surface& picture, bool rle) {
    SDL_Surface* surface = SdlCopyOf(picture);
    SDL_SetColorKey(surface, SDL_TRUE, picture.GetColourKey());
    SDL_SetSurfaceRLE(surface, rle ? 1 : 0);
    return surface;
}

// The particle blend as a game on SDL writes it: per pixel, clipped, same formula.
inline void SdlBlend(SDL_Surface* target, int x, int y, uint32_t colour, uint32_t w) {
    if (x < 0 || y < 0 || x >= target->w || y >= target->h) {
        return;
    }
    uint16_t* pixel =
        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x;
    const uint32_t old = *pixel;
    const uint32_t v = 256 - w;
    const uint32_t r = (((colour >> 11) & 31) * w + ((old >> 11) & 31) * v) >> 8;
    const uint32_t g = (((colour >> 5) & 63) * w + ((old >> 5) & 63) * v) >> 8;
    const uint32_t b = ((colour & 31) * w + (old & 31) * v) >> 8;
    *pixel = static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

int CountUnkeyed(const Surface& picture, const Rect& rect) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count += picture.GetPixel(x, y) != picture.GetColourKey() ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

FrameScene::FrameScene() {
    BuildPictures();
    BuildLayers();
    BuildSprites();
    BuildParticles();
    BuildSdlSurfaces();
    CountBytesWritten();
}

FrameScene::~FrameScene() {
    for (SDL_Surface* tile : sdlTiles_) {
        SDL_FreeSurface(tile);
    }
    for (SDL_Surface* frame : sdlFrames_) {
        SDL_FreeSurface(frame);
    }
    for (SDL_Surface* frame : sdlRleFrames_) {
        SDL_FreeSurface(frame);
    }
    SDL_FreeSurface(sdlBack_);
    SDL_FreeSurface(sdlBackground_);
    SDL_FreeSurface(sdlSheet_);
}

void FrameScene::BuildPictures() {
    back_.Create(kScreenWidth, kScreenHeight);
    background_.picture.Create(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            background_.picture.PutPixel(x, y, static_cast<uint16_t>(x * 31 + y * 7));
        }
    }
    background_.offsetX = kBackgroundX;
    background_.offsetY = kBackgroundY;

    sheet_.Surface::Create(kSheetColumns * kTileSize, kSheetRows * kTileSize);
    for (int t = 0; t < kTileCount; ++t) {
        const int left = (t % kSheetColumns) * kTileSize;
        const int top = (t / kSheetColumns) * kTileSize;
        for (int y = 0; y < kTileSize; ++y) {
            for (int x = 0; x < kTileSize; ++x) {
                sheet_.PutPixel(left + x, top + y, TilePixel(t, x, y));
            }
        }
        sheet_.tileRects.push_back(Rect{left, top, left + kTileSize, top + kTileSize});
    }
    sheet_.SetColourKeyFromTopLeft();
    sheet_.tileWidth = kTileSize;
    sheet_.tileHeight = kTileSize;
    sheet_.tileCount = kTileCount;
    sheet_.sheetColumns = kSheetColumns;
    sheet_.sheetRows = kSheetRows;
    const Rect whole{0, 0, sheet_.GetWidth(), sheet_.GetHeight()};
    keyShare_ = 1.0 - static_cast<double>(CountUnkeyed(sheet_, whole)) /
                          (sheet_.GetWidth() * sheet_.GetHeight());
}

void FrameScene::BuildLayers() {
    // Each layer fills its share of the visible cells, picked at random.
    std::vector<int> visible;
    for (int i = 0; i < kVisibleCells; ++i) {
        visible.push_back(i);
    }
    for (int fill : kLayerFillPercent) {
        MapLayer layer(&sheet_, nullptr);
        layer.viewColumns = kViewColumns;
        layer.viewRows = kViewRows;
        layer.columns = kLayerColumns;
        layer.rows = kLayerRows;
        layer.cells.assign(static_cast<size_t>(kLayerColumns) * kLayerRows, 0);
        layer.SetPosition(kCameraX, kCameraY);
        for (int i = kVisibleCells - 1; i > 0; --i) {
            std::swap(visible[static_cast<size_t>(i)],
                      visible[static_cast<size_t>(RandomIn(0, i))]);
        }
        const int filled = kVisibleCells * fill / 100;
        for (int i = 0; i < filled; ++i) {
            const int column =
                kCameraX / kTileSize + visible[static_cast<size_t>(i)] % (kViewColumns + 1);
            const int row =
                kCameraY / kTileSize + visible[static_cast<size_t>(i)] / (kViewColumns + 1);
            layer.cells[static_cast<size_t>(column + row * kLayerColumns)] =
                RandomIn(1, kTileCount - 1);
        }
        layers_.push_back(layer);
    }
}

void FrameScene::BuildSprites() {
    for (const SpriteKind& kind : kSpriteKinds) {
        const int first = static_cast<int>(frames_.size());
        for (int f = 0; f < kFramesPerKind; ++f) {
            auto frame = std::make_unique<Surface>();
            frame->Create(kind.width, kind.height);
            for (int y = 0; y < kind.height; ++y) {
                for (int x = 0; x < kind.width; ++x) {
                    // An oval figure, a little wider in every frame, on the key colour.
                    const int dx = 2 * x - kind.width;
                    const int dy = 2 * y - kind.height;
                    const int w2 = kind.width * kind.width;
                    const int h2 = kind.height * kind.height;
                    const bool inside = dx * dx * h2 + dy * dy * w2 < w2 * h2 * (7 + f) / 10;
                    frame->PutPixel(x, y,
                                    inside ? static_cast<uint16_t>(0x8410 + f * 0x1082 + x) : kKey);
                }
            }
            frame->SetColourKeyFromTopLeft();
            frames_.push_back(std::move(frame));
        }
        for (int i = 0; i < kind.count; ++i) {
            sprites_.push_back(BenchSprite{first + RandomIn(0, kFramesPerKind - 1),
                                           RandomIn(0, kScreenWidth - kind.width),
                                           RandomIn(0, kScreenHeight - kind.height)});
        }
    }
}

void FrameScene::BuildParticles() {
    // The list as the game leaves it after the debris has shed sparks for a while:
    // every update the oldest sparks die and new ones are appended, so the nodes
    // are those of a list that has churned, not a fresh one. After the last append
    // the list holds exactly 99 surviving updates' sparks and one fresh batch.
    for (int update = 0; update < 2 * kSparkLife; ++update) {
        particles_.Update();
        for (int k = 0; k < kSparksPerUpdate; ++k) {
            Particle* spark = new Particle();
            spark->Init(0xF800, 0, 0, 0, 1.0f, 0, 0, 0.2f, 0, 1, kSparkLife);
            particles_.Append(spark);
        }
    }
    // Then every particle somewhere on screen, in a random colour and weight, and
    // standing still so that further updates leave the frame as it is. One more
    // update lets the list take in what was set here behind its back.
    for (Particle* p = particles_.head; p != nullptr; p = p->next) {
        const int x = RandomIn(0, kScreenWidth - 2);
        const int y = RandomIn(0, kScreenHeight - 2);
        p->Init(static_cast<uint32_t>(RandomIn(0, 0xFFFF)),
                static_cast<float>(x + kCameraX) + 0.25f, static_cast<float>(y + kCameraY) + 0.75f,
                0, 0, 0, 0, 0, 0, kStillSteps,
                static_cast<uint16_t>(RandomIn(kMinWeight, kMaxWeight)));
        flat_.push_back(FlatParticle{x, y, p->colour, p->fade});
    }
    particles_.Update();
}

void FrameScene::BuildSdlSurfaces() {
    sdlBack_ =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    sdlBackground_ = SdlCopyOf(background_.picture);
    sdlSheet_ = SdlKeyedCopyOf(sheet_, false);
    for (int t = 0; t < kTileCount; ++t) {
        Surface tile;
        tile.Create(kTileSize, kTileSize);
        sheet_.DrawOpaque(&tile, 0, 0, &sheet_.tileRects[static_cast<size_t>(t)]);
        tile.SetColourKey(sheet_.GetColourKey());
        sdlTiles_.push_back(SdlKeyedCopyOf(tile, true));
    }
    for (const auto& frame : frames_) {
        sdlFrames_.push_back(SdlKeyedCopyOf(*frame, false));
        sdlRleFrames_.push_back(SdlKeyedCopyOf(*frame, true));
    }
}

void FrameScene::CountBytesWritten() {
    size_t pixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;
    const Rect screen{0, 0, kScreenWidth, kScreenHeight};
    for (const MapLayer& layer : layers_) {
        for (int row = 0; row <= kViewRows; ++row) {
            for (int column = 0; column <= kViewColumns; ++column) {
                const int tile =
                    layer.GetTile(kCameraX / kTileSize + column, kCameraY / kTileSize + row);
                if (tile == 0) {
                    continue;
                }
                const int x = column * kTileSize - kCameraX % kTileSize;
                const int y = row * kTileSize - kCameraY % kTileSize;
                const Rect& source = sheet_.tileRects[static_cast<size_t>(tile)];
                const Rect seen{source.left + std::max(0, screen.left - x),
                                source.top + std::max(0, screen.top - y),
                                source.right - std::max(0, x + kTileSize - screen.right),
                                source.bottom - std::max(0, y + kTileSize - screen.bottom)};
                pixels += static_cast<size_t>(CountUnkeyed(sheet_, seen));
            }
        }
    }
    for (const BenchSprite& sprite : sprites_) {
        const Surface& frame = *frames_[static_cast<size_t>(sprite.frame)];
        pixels += static_cast<size_t>(
            CountUnkeyed(frame, Rect{0, 0, frame.GetWidth(), frame.GetHeight()}));
    }
    pixels += 4 * flat_.size();
    bytesWritten_ = pixels * sizeof(uint16_t);
}

void FrameScene::DrawOurs() {
    background_.Draw(&back_);
    layers_[0].Draw(&back_, kTileDrawKeyed, 0);
    particles_.Draw(&back_, kCameraX, kCameraY);
    layers_[1].Draw(&back_, kTileDrawKeyed, 0);
    for (const BenchSprite& sprite : sprites_) {
        frames_[static_cast<size_t>(sprite.frame)]->DrawKeyed(&back_, sprite.x, sprite.y);
    }
    layers_[2].Draw(&back_, kTileDrawKeyed, 0);
}

void FrameScene::UpdateParticleList() {
    particles_.Update();
}

void FrameScene::DrawParticlesFromList() {
    particles_.Draw(&back_, kCameraX, kCameraY);
}

void FrameScene::DrawParticlesFromArray() {
    back_.Lock();
    back_.BlendSquares(flat_.data(), flat_.size());
    back_.Unlock();
}

void FrameScene::DrawParticlesSdl() {
    SDL_LockSurface(sdlBack_);
    for (const FlatParticle& p : flat_) {
        SdlBlend(sdlBack_, p.x, p.y, p.colour, p.weight);
        SdlBlend(sdlBack_, p.x, p.y + 1, p.colour, p.weight);
        SdlBlend(sdlBack_, p.x + 1, p.y, p.colour, p.weight);
        SdlBlend(sdlBack_, p.x + 1, p.y + 1, p.colour, p.weight);
    }
    SDL_UnlockSurface(sdlBack_);
}

void FrameScene::DrawSdl(SdlCopies copies) {
    // The background's four pieces, placed as the game's wrapping copy places them.
    const int w = kScreenWidth;
    const int h = kScreenHeight;
    const int ox = kBackgroundX;
    const int oy = kBackgroundY;
    const SDL_Rect pieces[4][2] = {{{w - ox, h - oy, ox, oy}, {0, 0, 0, 0}},
                                   {{0, h - oy, w - ox, oy}, {ox, 0, 0, 0}},
                                   {{w - ox, 0, ox, h - oy}, {0, oy, 0, 0}},
                                   {{0, 0, w - ox, h - oy}, {ox, oy, 0, 0}}};
    for (const auto& piece : pieces) {
        SDL_Rect source = piece[0];
        SDL_Rect at = piece[1];
        SDL_BlitSurface(sdlBackground_, &source, sdlBack_, &at);
    }
    auto drawLayer = [&](const MapLayer& layer) {
        for (int row = 0; row <= kViewRows; ++row) {
            for (int column = 0; column <= kViewColumns; ++column) {
                const int tile =
                    layer.GetTile(kCameraX / kTileSize + column, kCameraY / kTileSize + row);
                if (tile == 0) {
                    continue;
                }
                SDL_Rect at{column * kTileSize - kCameraX % kTileSize,
                            row * kTileSize - kCameraY % kTileSize, 0, 0};
                if (copies == SdlCopies::kRlePerTile) {
                    SDL_BlitSurface(sdlTiles_[static_cast<size_t>(tile)], nullptr, sdlBack_, &at);
                } else {
                    const Rect& r = sheet_.tileRects[static_cast<size_t>(tile)];
                    SDL_Rect source{r.left, r.top, kTileSize, kTileSize};
                    SDL_BlitSurface(sdlSheet_, &source, sdlBack_, &at);
                }
            }
        }
    };
    drawLayer(layers_[0]);
    DrawParticlesSdl();
    drawLayer(layers_[1]);
    const std::vector<SDL_Surface*>& frames =
        copies == SdlCopies::kRlePerTile ? sdlRleFrames_ : sdlFrames_;
    for (const BenchSprite& sprite : sprites_) {
        SDL_Rect at{sprite.x, sprite.y, 0, 0};
        SDL_BlitSurface(frames[static_cast<size_t>(sprite.frame)], nullptr, sdlBack_, &at);
    }
    drawLayer(layers_[2]);
}

bool FrameScene::SamePicture() const {
    for (int y = 0; y < kScreenHeight; ++y) {
        if (std::memcmp(back_.GetPixels() + static_cast<size_t>(y) * back_.GetPitch(),
                        static_cast<const uint8_t*>(sdlBack_->pixels) + y * sdlBack_->pitch,
                        kScreenWidth * 2) != 0) {
            return false;
        }
    }
    return true;
}
