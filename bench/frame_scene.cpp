// The worst-case play frame from the game's media: the wrapping background cut into
// four copies, three layers of the game's keyed tiles at a sub-tile offset, 200
// sprites of the game's frames (one in ten cut by an edge of the screen) and 12 800
// particles in the game's own list; and the same pictures as SDL surfaces for
// SDL_BlitSurface, each frame uploaded into a software renderer's streaming texture.
#include "bench/frame_scene.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTileSize = 32;
constexpr int kViewColumns = kScreenWidth / kTileSize;  // the layer draws one more
constexpr int kViewRows = kScreenHeight / kTileSize;
// 21 columns by 16 rows, 336 cells: at a sub-tile offset one extra column and row come into view.
constexpr int kVisibleCells = (kViewColumns + 1) * (kViewRows + 1);
// The map must reach past the view from the camera's cell on: columns 2 to 22 and rows 1 to 16 are
// read, so 40 by 30 leaves room. A larger camera offset or view has to stay within it.
constexpr int kLayerColumns = 40;
constexpr int kLayerRows = 30;
// Two cells and 13 pixels across, one cell and 6 pixels down: every edge tile is cut.
constexpr int kCameraX = 2 * kTileSize + 13;
constexpr int kCameraY = 1 * kTileSize + 6;
constexpr int kBackgroundX = 221;  // both offsets off zero: four background copies
constexpr int kBackgroundY = 97;
constexpr int kLayerFillPercent[] = {50, 40, 10};  // back, main, front
constexpr int kSparksPerUpdate = 128;              // 32 debris pieces shedding four sparks each
// Counted in updates. With 128 sparks added per update, a life of 100 settles the list at 12 800.
constexpr uint16_t kSparkLife = 100;
constexpr int kMinWeight = 8;
constexpr int kMaxWeight = 255;
constexpr int32_t kStillSteps = 1 << 30;  // updates per fade unit: never fades while measured
constexpr int kClippedEvery = 10;         // one sprite in ten stands across an edge

// The game's sprite sheets, the frame grid it cuts each into, and how many sprites
// of each kind the frame shows.
struct SpriteKind {
    const char* file;
    int width;
    int height;
    int columns;
    int rows;
    int count;
};
// The order counts: LoadSprites records the first frame of each kind in this order and
// PlaceSprites looks it up by the same index. The counts add up to the frame's 200 sprites.
constexpr SpriteKind kSpriteKinds[] = {
    {"gfx0.bmp", 32, 48, 6, 2, 40},  // the player's figure
    {"gfx1.bmp", 32, 32, 3, 2, 60},  // flyers
    {"gfx5.bmp", 64, 32, 4, 2, 30},  // crawlers
    {"gfx3.bmp", 16, 16, 4, 4, 70},  // debris
};

// A fixed start makes the first scene of a process the same in every run. The state is shared and
// never reset, so a second scene built in the same process continues the sequence and comes out
// different.
uint32_t g_seed = 12345;
uint32_t NextRandom() {
    g_seed = g_seed * 214013u + 2531011u;
    // The low 16 bits of the state are dropped, which leaves 15 bits, 0 to 32767.
    return (g_seed >> 16) & 0x7FFF;
}
int RandomIn(int low, int high)  // both inclusive
{
    // Two 15-bit draws make one 30-bit number, so ranges wider than 32768, such as the 65536
    // colours, are covered. high must not be below low: at low - 1 the modulus would be zero.
    const uint32_t wide = (NextRandom() << 15) | NextRandom();
    return low + static_cast<int>(wide % static_cast<uint32_t>(high - low + 1));
}

// Cuts rect out of picture into a new 16-bit surface, which the caller must free; the scene keeps
// them and frees them in its destructor.
SDL_Surface* SdlCopyOf(const Surface& picture, const Rect& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < height; ++y) {
        // Row by row, as the two sides step differently: SDL's pitch is in bytes and may include
        // padding, while the picture's pitch counts 16-bit pixels.
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    picture.GetPixels() + static_cast<size_t>(rect.top + y) * picture.GetPitch() +
                        rect.left,
                    static_cast<size_t>(width) * 2);
    }
    return surface;
}

// The pixels go in first, while the surface is still plain: once run-length encoding is on, SDL
// wants a surface locked before its pixels are touched.
SDL_Surface* SdlRleCopyOf(const Surface& picture, const Rect& rect) {
    SDL_Surface* surface = SdlCopyOf(picture, rect);
    SDL_SetColorKey(surface, SDL_TRUE, picture.GetColourKey());
    SDL_SetSurfaceRLE(surface, 1);
    return surface;
}

// The particle blend as a game on SDL writes it: the same formula, pixel by pixel,
// the new colour's share worked out once per dot.
struct SdlDotBlend {
    SdlDotBlend(uint32_t colour, uint32_t w)
        : red(((colour >> 11) & 31) * w),
          green(((colour >> 5) & 63) * w),
          blue((colour & 31) * w),
          keep(256 - w) {}
    // The two weights add up to 256, so a channel can't overflow into its neighbour and the shift
    // brings it back to range, rounding down. Full red at weight 128 over black: 31 * 128 = 3968,
    // and 3968 >> 8 = 15. Over full red it is 7936 >> 8 = 31.
    void operator()(uint16_t* pixel) const {
        const uint32_t old = *pixel;
        const uint32_t r = (red + ((old >> 11) & 31) * keep) >> 8;
        const uint32_t g = (green + ((old >> 5) & 63) * keep) >> 8;
        const uint32_t b = (blue + (old & 31) * keep) >> 8;
        *pixel = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    }
    uint32_t red;
    uint32_t green;
    uint32_t blue;
    // Unsigned, so the weight passed in must not exceed 256; the scene's weights run from 8 to
    // 255.
    uint32_t keep;
};

// The key pixels of rect drawn at (x, y) that land on the screen are skipped; the
// others are counted.
size_t CountLanding(const Surface& picture, const Rect& rect, int x, int y) {
    size_t count = 0;
    for (int row = rect.top; row < rect.bottom; ++row) {
        const int screenY = y + row - rect.top;
        // Clipping is done by coordinate, pixel by pixel, so a copy that hangs over an edge counts
        // only its visible part and one wholly outside gives zero.
        if (screenY < 0 || screenY >= kScreenHeight) {
            continue;
        }
        for (int column = rect.left; column < rect.right; ++column) {
            const int screenX = x + column - rect.left;
            if (screenX >= 0 && screenX < kScreenWidth &&
                picture.GetPixel(column, row) != picture.GetColourKey()) {
                ++count;
            }
        }
    }
    return count;
}

// Where the layer's visible cell (column, row) lands on the screen.
int CellX(int column) {
    // The camera stands 13 pixels into a tile, so column 0 starts at -13 and column 20, the last,
    // at 627: both are cut by the screen's edge.
    return column * kTileSize - kCameraX % kTileSize;
}
int CellY(int row) {
    // 6 pixels into a tile: row 0 starts at -6 and row 15 at 474.
    return row * kTileSize - kCameraY % kTileSize;
}
int CellTile(const MapLayer& layer, int column, int row) {
    // The camera's whole tiles turn a view cell into a map cell: (0, 0) is map column 2, row 1.
    // BuildLayers adds the same offset when it fills the cells, so the two must change together.
    return layer.GetTile(kCameraX / kTileSize + column, kCameraY / kTileSize + row);
}

}  // namespace

const char* PieceName(Piece piece) {
    // Indexed by the piece's number, so the names must stand in the order of the enumerators.
    static const char* const kNames[kPieceCount] = {"background", "back layer", "particles",
                                                    "main layer", "sprites",    "front layer",
                                                    "upload",     "hand-over"};
    return kNames[static_cast<int>(piece)];
}

// ready_ is set only at the very end, after every step has succeeded; a picture that fails to load
// or an SDL object that can't be made ends the construction early.
FrameScene::FrameScene(const std::string& mediaFolder) {
    back_.Create(kScreenWidth, kScreenHeight);
    plainBack_.Create(kScreenWidth, kScreenHeight);
    plainTexture_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    if (!LoadPictures(mediaFolder) || !LoadSprites(mediaFolder)) {
        return;
    }
    // The order is fixed twice over. Layers need the tile sheet and sprites need the frames, and
    // these three steps draw from one random sequence, so swapping them would change the scene.
    BuildLayers();
    PlaceSprites();
    BuildParticles();
    if (!BuildSdlSide()) {
        return;
    }
    // Last, since it counts over the finished layers, sprites and particle array.
    CountBytesWritten();
    ready_ = true;
}

FrameScene::~FrameScene() {
    for (SDL_Surface* tile : sdlTiles_) {
        SDL_FreeSurface(tile);
    }
    for (SDL_Surface* frame : sdlFrames_) {
        SDL_FreeSurface(frame);
    }
    // Textures go before their renderer: SDL_DestroyRenderer frees the textures it still has, and
    // destroying them afterwards would touch freed memory.
    if (ourTexture_ != nullptr) {
        SDL_DestroyTexture(ourTexture_);
    }
    if (sdlTexture_ != nullptr) {
        SDL_DestroyTexture(sdlTexture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    // The software renderer draws into this surface, so it is freed only once the renderer is
    // gone. SDL_FreeSurface accepts null, hence no test here.
    SDL_FreeSurface(windowSurface_);
    SDL_FreeSurface(sdlBack_);
    SDL_FreeSurface(sdlBackground_);
}

bool FrameScene::LoadPictures(const std::string& mediaFolder) {
    // The size has to be exactly the screen's: the SDL copy of the background and its four wrapped
    // pieces are cut by the screen's width and height, not by the picture's.
    if (!background_.picture.LoadBmp((mediaFolder + "/gfx6.bmp").c_str()) ||
        background_.picture.GetWidth() != kScreenWidth ||
        background_.picture.GetHeight() != kScreenHeight) {
        return false;
    }
    background_.offsetX = kBackgroundX;
    background_.offsetY = kBackgroundY;
    if (sheet_.Create(nullptr, (mediaFolder + "/gfx4.bmp").c_str(), kTileSize, kTileSize, 0, 0) !=
        1) {
        return false;
    }
    // The key must be set before the counting below, which compares pixels with it.
    sheet_.SetColourKeyFromTopLeft();
    const Rect whole{0, 0, sheet_.GetWidth(), sheet_.GetHeight()};
    // Drawn at (0, 0), the whole sheet lands on the screen as long as it is no larger than 640 by
    // 480; what CountLanding doesn't count is then key.
    keyShare_ = 1.0 - static_cast<double>(CountLanding(sheet_, whole, 0, 0)) /
                          (sheet_.GetWidth() * sheet_.GetHeight());
    // Starting values that the first tile replaces: any count is below the one, and none is below
    // the other.
    tileRuns_ = RunsPerTile{1 << 30, 0};
    const uint32_t key = sheet_.GetColourKey();
    // Tile 0 is left out because a zero in a map cell means nothing is drawn there.
    for (int t = 1; t < sheet_.tileCount; ++t) {
        const Rect& r = sheet_.tileRects[static_cast<size_t>(t)];
        int runs = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                // A run starts at a drawn pixel with a key pixel, or the tile's edge, to its left:
                // key, A, A, key, B makes two runs. The edge is tested first, so the pixel of the
                // neighbouring tile, or one outside the sheet, is not read.
                const bool starts = sheet_.GetPixel(x, y) != key &&
                                    (x == r.left || sheet_.GetPixel(x - 1, y) == key);
                runs += starts ? 1 : 0;
            }
        }
        tileRuns_.least = std::min(tileRuns_.least, runs);
        tileRuns_.most = std::max(tileRuns_.most, runs);
    }
    return true;
}

bool FrameScene::LoadSprites(const std::string& mediaFolder) {
    // Cut as the game's objects cut their sheets: one keyed picture per frame.
    for (const SpriteKind& kind : kSpriteKinds) {
        Surface sheet;
        // The sheet must match the grid exactly, or the cuts below would fall beside the frames.
        if (!sheet.LoadBmp((mediaFolder + "/" + kind.file).c_str()) ||
            sheet.GetWidth() != kind.width * kind.columns ||
            sheet.GetHeight() != kind.height * kind.rows) {
            return false;
        }
        // Taken before this kind's frames are added. With 12, 6, 8 and 16 frames the kinds start
        // at 0, 12, 18 and 26.
        firstFrameOfKind_.push_back(static_cast<int>(frames_.size()));
        for (int row = 0; row < kind.rows; ++row) {
            for (int column = 0; column < kind.columns; ++column) {
                // Held by pointer, so a frame's surface stays where it is while the list grows.
                auto frame = std::make_unique<Surface>();
                frame->Create(kind.width, kind.height);
                // Right and bottom are exclusive: the last flyer, column 2 of row 1, is cut from
                // 64, 32 to 96, 64.
                const Rect source{column * kind.width, row * kind.height, (column + 1) * kind.width,
                                  (row + 1) * kind.height};
                sheet.DrawOpaque(frame.get(), 0, 0, &source);
                // Only after the copy, as the key comes from the frame's own pixels.
                frame->SetColourKeyFromTopLeft();
                frames_.push_back(std::move(frame));
            }
        }
    }
    return true;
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
        // A Fisher-Yates shuffle. The list still holds each visible cell exactly once, so taking
        // its front part fills distinct cells and the share comes out exact. The next layer
        // shuffles the same list further.
        for (int i = kVisibleCells - 1; i > 0; --i) {
            std::swap(visible[static_cast<size_t>(i)],
                      visible[static_cast<size_t>(RandomIn(0, i))]);
        }
        // Rounded down: 168, 134 and 33 of the 336 cells.
        const int filled = kVisibleCells * fill / 100;
        for (int i = 0; i < filled; ++i) {
            // An index counts along view rows of 21 cells. Index 25 is view column 4, row 1, so
            // map column 6, row 2, which is entry 6 + 2 * 40 = 86 of the cells.
            const int column =
                kCameraX / kTileSize + visible[static_cast<size_t>(i)] % (kViewColumns + 1);
            const int row =
                kCameraY / kTileSize + visible[static_cast<size_t>(i)] / (kViewColumns + 1);
            // From 1 up, since a 0 would leave the cell empty and lower the fill.
            layer.cells[static_cast<size_t>(column + row * kLayerColumns)] =
                RandomIn(1, sheet_.tileCount - 1);
        }
        // The position in this list is the layer's identity from here on: 0 is the back layer, 1
        // the main one, 2 the front one.
        layers_.push_back(layer);
    }
}

void FrameScene::PlaceSprites() {
    for (size_t k = 0; k < std::size(kSpriteKinds); ++k) {
        const SpriteKind& kind = kSpriteKinds[k];
        const int frames = kind.columns * kind.rows;
        for (int i = 0; i < kind.count; ++i) {
            // Wholly on the screen to begin with. The braces evaluate left to right, so the frame,
            // x and y take their random numbers in a fixed order.
            BenchSprite sprite{firstFrameOfKind_[k] + RandomIn(0, frames - 1),
                               RandomIn(0, kScreenWidth - kind.width),
                               RandomIn(0, kScreenHeight - kind.height)};
            // Starting with the first of each kind, this picks 4, 6, 3 and 7 sprites, 20 of the
            // 200.
            if (i % kClippedEvery == 0) {
                // Walking in or out at one of the four edges: a quarter to three
                // quarters of it shows.
                const int showX = RandomIn(kind.width / 4, kind.width * 3 / 4);
                const int showY = RandomIn(kind.height / 4, kind.height * 3 / 4);
                // Only one coordinate is replaced, the other keeps the sprite within the screen. A
                // sprite 32 wide with showX 10 stands at -22 on the left edge or at 630 on the
                // right, and 10 columns show either way.
                switch (RandomIn(0, 3)) {
                    case 0:
                        sprite.x = showX - kind.width;
                        break;
                    case 1:
                        sprite.x = kScreenWidth - showX;
                        break;
                    case 2:
                        sprite.y = showY - kind.height;
                        break;
                    default:
                        sprite.y = kScreenHeight - showY;
                        break;
                }
                ++clippedSprites_;
            }
            sprites_.push_back(sprite);
        }
    }
}

void FrameScene::BuildParticles() {
    // The list as the game leaves it after the debris has shed sparks for a while:
    // every update the oldest sparks die and new ones are appended, so the nodes
    // are those of a list that has churned, not a fresh one. After the last append
    // the list holds exactly 99 surviving updates' sparks and one fresh batch.
    for (int update = 0; update < 2 * kSparkLife; ++update) {
        // Update runs before the new batch is added, so the freshest sparks have not aged when the
        // loop ends.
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
        // Up to 638 inclusive, so the second column of the two-pixel square still falls on 639.
        // The inner paths of the drawing code and the byte count of four pixels per particle rest
        // on this.
        const int x = RandomIn(0, kScreenWidth - 2);
        const int y = RandomIn(0, kScreenHeight - 2);
        // The list holds world positions and Draw is given the camera, so the camera is added
        // here. The fractions keep the position inside its pixel, and the zero speeds keep it
        // there.
        p->Init(static_cast<uint32_t>(RandomIn(0, 0xFFFF)),
                static_cast<float>(x + kCameraX) + 0.25f, static_cast<float>(y + kCameraY) + 0.75f,
                0, 0, 0, 0, 0, 0, kStillSteps,
                static_cast<uint16_t>(RandomIn(kMinWeight, kMaxWeight)));
        // The same dot in screen coordinates, appended in list order. Squares may overlap and
        // blending depends on order, so the array must be drawn in this order to give the list's
        // picture.
        flat_.push_back(FlatParticle{x, y, p->colour, p->fade});
    }
    particles_.Update();
}

bool FrameScene::BuildSdlSide() {
    // The same 16-bit format as the game's back buffer, which lets SamePicture compare raw bytes.
    sdlBack_ =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    sdlBackground_ = SdlCopyOf(background_.picture, Rect{0, 0, kScreenWidth, kScreenHeight});
    // Tile 0 is copied too, although it is never drawn, so that a map cell's number indexes this
    // list directly.
    for (const Rect& rect : sheet_.tileRects) {
        sdlTiles_.push_back(SdlRleCopyOf(sheet_, rect));
    }
    for (const auto& frame : frames_) {
        sdlFrames_.push_back(
            SdlRleCopyOf(*frame, Rect{0, 0, frame->GetWidth(), frame->GetHeight()}));
    }
    // The window's side of a software renderer, in the 32-bit format windows have.
    windowSurface_ =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
    // A software renderer works on a plain surface, so no window has to be opened.
    renderer_ = windowSurface_ != nullptr ? SDL_CreateSoftwareRenderer(windowSurface_) : nullptr;
    if (renderer_ == nullptr) {
        return false;
    }
    // One texture for each side, so the uploads of the two don't share a target.
    ourTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                    kScreenWidth, kScreenHeight);
    sdlTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                    kScreenWidth, kScreenHeight);
    return sdlBack_ != nullptr && sdlBackground_ != nullptr && ourTexture_ != nullptr &&
           sdlTexture_ != nullptr;
}

// Bytes are counted per draw, not per screen pixel: where tiles, sprites or particles overlap, the
// pixel counts again for each of them. Pieces without an entry stay at zero.
void FrameScene::CountBytesWritten() {
    const size_t wholePicture = static_cast<size_t>(kScreenWidth) * kScreenHeight;
    size_t pixels[kPieceCount] = {};
    pixels[static_cast<int>(Piece::kBackground)] = wholePicture;
    pixels[static_cast<int>(Piece::kUpload)] = wholePicture;
    // In the order in which BuildLayers appended the layers.
    const Piece layerPieces[] = {Piece::kBackLayer, Piece::kMainLayer, Piece::kFrontLayer};
    for (size_t i = 0; i < layers_.size(); ++i) {
        for (int row = 0; row <= kViewRows; ++row) {
            for (int column = 0; column <= kViewColumns; ++column) {
                const int tile = CellTile(layers_[i], column, row);
                if (tile != 0) {
                    pixels[static_cast<int>(layerPieces[i])] +=
                        CountLanding(sheet_, sheet_.tileRects[static_cast<size_t>(tile)],
                                     CellX(column), CellY(row));
                }
            }
        }
    }
    for (const BenchSprite& sprite : sprites_) {
        const Surface& frame = *frames_[static_cast<size_t>(sprite.frame)];
        pixels[static_cast<int>(Piece::kSprites)] += CountLanding(
            frame, Rect{0, 0, frame.GetWidth(), frame.GetHeight()}, sprite.x, sprite.y);
    }
    // All four pixels of a square are on the screen, so nothing needs clipping: 12 800 particles
    // make 51 200 pixels, or 102 400 bytes.
    pixels[static_cast<int>(Piece::kParticles)] = 4 * flat_.size();
    for (int i = 0; i < kPieceCount; ++i) {
        bytes_[i] = pixels[i] * sizeof(uint16_t);
    }
}

// Pieces draw over one another in the same back buffer, and particles blend with what is already
// there, so a right picture needs the pieces in the game's order, starting with the background.
void FrameScene::DrawOurs(Piece piece) {
    switch (piece) {
        case Piece::kBackground:
            background_.Draw(&back_);
            break;
        case Piece::kBackLayer:
            layers_[0].Draw(&back_, kTileDrawKeyed, 0);
            break;
        case Piece::kParticles:
            particles_.Draw(&back_, kCameraX, kCameraY);
            break;
        case Piece::kMainLayer:
            layers_[1].Draw(&back_, kTileDrawKeyed, 0);
            break;
        case Piece::kSprites:
            for (const BenchSprite& sprite : sprites_) {
                frames_[static_cast<size_t>(sprite.frame)]->DrawKeyed(&back_, sprite.x, sprite.y);
            }
            break;
        case Piece::kFrontLayer:
            layers_[2].Draw(&back_, kTileDrawKeyed, 0);
            break;
        case Piece::kHandOver:
            break;
        case Piece::kUpload: {
            // As Flip does it: the back buffer copied once into the locked texture.
            void* texels = nullptr;
            int pitch = 0;
            // When the lock fails the upload is skipped and the texture keeps what it had.
            if (SDL_LockTexture(ourTexture_, nullptr, &texels, &pitch) == 0) {
                const size_t rowBytes = static_cast<size_t>(kScreenWidth) * sizeof(uint16_t);
                // SDL's pitch is in bytes and ours in pixels. One copy will do only if neither
                // side pads its rows, at 1280 bytes and 640 pixels; otherwise the padding has to
                // be stepped over row by row.
                if (pitch == static_cast<int>(rowBytes) && back_.GetPitch() == kScreenWidth) {
                    std::memcpy(texels, back_.GetPixels(), rowBytes * kScreenHeight);
                } else {
                    for (int row = 0; row < kScreenHeight; ++row) {
                        std::memcpy(
                            static_cast<uint8_t*>(texels) + static_cast<size_t>(row) * pitch,
                            back_.GetPixels() + static_cast<size_t>(row) * back_.GetPitch(),
                            rowBytes);
                    }
                }
                SDL_UnlockTexture(ourTexture_);
            }
            break;
        }
    }
}

// Blends the same dots as the particles piece, but from consecutive memory instead of through the
// list's nodes; the difference in time is the cost of walking the list.
void FrameScene::DrawParticlesFromArray() {
    back_.Lock();
    back_.BlendSquares(flat_.data(), flat_.size());
    back_.Unlock();
}

void FrameScene::UpdateParticleList() {
    particles_.Update();
}

// Copies tiles whole, key pixels included, so no pixel is compared with the key. The picture is
// therefore wrong on purpose and goes to a back buffer of its own, leaving the one that
// SamePicture reads untouched.
void FrameScene::DrawLayerPlainly(const MapLayer& layer) {
    for (int row = 0; row <= kViewRows; ++row) {
        for (int column = 0; column <= kViewColumns; ++column) {
            const int tile = CellTile(layer, column, row);
            if (tile != 0) {
                sheet_.DrawOpaque(&plainBack_, CellX(column), CellY(row),
                                  &sheet_.tileRects[static_cast<size_t>(tile)]);
            }
        }
    }
}

void FrameScene::DrawPlainly(Piece piece) {
    switch (piece) {
        case Piece::kBackground:
            background_.Draw(&plainBack_);
            break;
        case Piece::kBackLayer:
            DrawLayerPlainly(layers_[0]);
            break;
        case Piece::kParticles: {
            uint16_t* const pixels = plainBack_.GetPixels();
            const int pitch = plainBack_.GetPitch();
            for (const FlatParticle& p : flat_) {
                if (p.x >= 0 && p.y >= 0 && p.x + 1 < kScreenWidth && p.y + 1 < kScreenHeight) {
                    uint16_t* top = pixels + p.y * pitch + p.x;
                    // Inverting stands in for the blend: each of the four pixels is still read,
                    // changed and written, with next to no arithmetic. The result depends on the
                    // old value, so the read can't be dropped.
                    top[0] = static_cast<uint16_t>(~top[0]);
                    top[1] = static_cast<uint16_t>(~top[1]);
                    top[pitch] = static_cast<uint16_t>(~top[pitch]);
                    top[pitch + 1] = static_cast<uint16_t>(~top[pitch + 1]);
                }
            }
            break;
        }
        case Piece::kMainLayer:
            DrawLayerPlainly(layers_[1]);
            break;
        case Piece::kSprites:
            for (const BenchSprite& sprite : sprites_) {
                frames_[static_cast<size_t>(sprite.frame)]->DrawOpaque(&plainBack_, sprite.x,
                                                                       sprite.y);
            }
            break;
        case Piece::kFrontLayer:
            DrawLayerPlainly(layers_[2]);
            break;
        case Piece::kHandOver:
            break;
        case Piece::kUpload:
            // The single copy takes the back buffer's rows as lying end to end, 640 pixels apart.
            std::memcpy(plainTexture_.data(), plainBack_.GetPixels(),
                        plainTexture_.size() * sizeof(uint16_t));
            break;
    }
}

void FrameScene::DrawLayerSdl(const MapLayer& layer) {
    for (int row = 0; row <= kViewRows; ++row) {
        for (int column = 0; column <= kViewColumns; ++column) {
            const int tile = CellTile(layer, column, row);
            if (tile != 0) {
                // Made anew for each tile because SDL_BlitSurface writes the clipped rectangle
                // back into it. It ignores the width and height given here.
                SDL_Rect at{CellX(column), CellY(row), 0, 0};
                SDL_BlitSurface(sdlTiles_[static_cast<size_t>(tile)], nullptr, sdlBack_, &at);
            }
        }
    }
}

void FrameScene::DrawParticlesSdl() {
    SDL_LockSurface(sdlBack_);
    auto* const pixels = static_cast<uint16_t*>(sdlBack_->pixels);
    // SDL gives bytes; the pointer below steps in 16-bit pixels.
    const int pitch = sdlBack_->pitch / 2;
    const int w = sdlBack_->w;
    const int h = sdlBack_->h;
    for (const FlatParticle& p : flat_) {
        const SdlDotBlend blend(p.colour, p.weight);
        // One test for the whole square. The scene's particles all pass it, so the pixel-by-pixel
        // loop below serves only squares cut by an edge: at x = -1 it would skip the left column
        // and draw the right one at 0.
        if (p.x >= 0 && p.y >= 0 && p.x + 1 < w && p.y + 1 < h) {
            uint16_t* top = pixels + p.y * pitch + p.x;
            blend(top);
            blend(top + 1);
            blend(top + pitch);
            blend(top + pitch + 1);
            continue;
        }
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                const int x = p.x + dx;
                const int y = p.y + dy;
                if (x >= 0 && y >= 0 && x < w && y < h) {
                    blend(pixels + y * pitch + x);
                }
            }
        }
    }
    SDL_UnlockSurface(sdlBack_);
}

void FrameScene::DrawSdl(Piece piece) {
    switch (piece) {
        case Piece::kBackground: {
            // The four pieces, placed as the game's wrapping copy places them.
            const int w = kScreenWidth;
            const int h = kScreenHeight;
            const int ox = kBackgroundX;
            const int oy = kBackgroundY;
            // Source first, then target. With offsets 221 and 97 the picture's bottom right
            // corner, 221 by 97 from (419, 383), lands at (0, 0), and its top left 419 by 383 at
            // (221, 97). Together the four cover the screen once, without overlap.
            const SDL_Rect pieces[4][2] = {{{w - ox, h - oy, ox, oy}, {0, 0, 0, 0}},
                                           {{0, h - oy, w - ox, oy}, {ox, 0, 0, 0}},
                                           {{w - ox, 0, ox, h - oy}, {0, oy, 0, 0}},
                                           {{0, 0, w - ox, h - oy}, {ox, oy, 0, 0}}};
            for (const auto& copy : pieces) {
                // Working copies, since the table is constant and SDL writes to the target
                // rectangle.
                SDL_Rect source = copy[0];
                SDL_Rect at = copy[1];
                SDL_BlitSurface(sdlBackground_, &source, sdlBack_, &at);
            }
            break;
        }
        case Piece::kBackLayer:
            DrawLayerSdl(layers_[0]);
            break;
        case Piece::kParticles:
            DrawParticlesSdl();
            break;
        case Piece::kMainLayer:
            DrawLayerSdl(layers_[1]);
            break;
        case Piece::kSprites:
            for (const BenchSprite& sprite : sprites_) {
                SDL_Rect at{sprite.x, sprite.y, 0, 0};
                SDL_BlitSurface(sdlFrames_[static_cast<size_t>(sprite.frame)], nullptr, sdlBack_,
                                &at);
            }
            break;
        case Piece::kFrontLayer:
            DrawLayerSdl(layers_[2]);
            break;
        case Piece::kHandOver:
            break;
        case Piece::kUpload:
            SDL_UpdateTexture(sdlTexture_, nullptr, sdlBack_->pixels, sdlBack_->pitch);
            break;
    }
}

namespace {

// The part of a copy of rect from picture at (x, y) that lands on the screen.
void AddLanded(const Surface& picture, const Rect& rect, int x, int y,
               std::vector<LandedCopy>* copies) {
    // Clips to half-open bounds. A 32-pixel tile at x = -13 gets left 0 and right 19, so 19
    // columns remain.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + rect.right - rect.left, kScreenWidth);
    const int bottom = std::min(y + rect.bottom - rect.top, kScreenHeight);
    // Nothing lands, so no entry is made; the entries that are made have a width and height of at
    // least one.
    if (right <= left || bottom <= top) {
        return;
    }
    // Skips what was cut off at the top and left: for the tile at -13 the source starts 13 columns
    // in.
    const uint16_t* src = picture.GetPixels() +
                          static_cast<size_t>(rect.top + top - y) * picture.GetPitch() +
                          (rect.left + left - x);
    // The target is an offset into rows of exactly 640 pixels, so it fits only a buffer with that
    // pitch. The source points into the picture itself and is good only as long as that picture
    // lives.
    copies->push_back(LandedCopy{src, picture.GetPitch(),
                                 static_cast<size_t>(top) * kScreenWidth + left, right - left,
                                 bottom - top, static_cast<uint16_t>(picture.GetColourKey())});
}

}  // namespace

// The copies come in drawing order, which matters where sprites overlap. Pieces that are not keyed
// copies give an empty list.
std::vector<LandedCopy> FrameScene::LandedCopies(Piece piece) const {
    std::vector<LandedCopy> copies;
    const MapLayer* layer = piece == Piece::kBackLayer    ? &layers_[0]
                            : piece == Piece::kMainLayer  ? &layers_[1]
                            : piece == Piece::kFrontLayer ? &layers_[2]
                                                          : nullptr;
    if (layer != nullptr) {
        for (int row = 0; row <= kViewRows; ++row) {
            for (int column = 0; column <= kViewColumns; ++column) {
                const int tile = CellTile(*layer, column, row);
                if (tile != 0) {
                    AddLanded(sheet_, sheet_.tileRects[static_cast<size_t>(tile)], CellX(column),
                              CellY(row), &copies);
                }
            }
        }
    } else if (piece == Piece::kSprites) {
        for (const BenchSprite& sprite : sprites_) {
            const Surface& frame = *frames_[static_cast<size_t>(sprite.frame)];
            AddLanded(frame, Rect{0, 0, frame.GetWidth(), frame.GetHeight()}, sprite.x, sprite.y,
                      &copies);
        }
    }
    return copies;
}

// Means something only after both sides have drawn the same pieces. One differing bit in the
// visible pixels is enough for false.
bool FrameScene::SamePicture() const {
    for (int y = 0; y < kScreenHeight; ++y) {
        // By rows, so that padding beyond the 640 pixels, which may differ, stays out of the
        // comparison.
        if (std::memcmp(back_.GetPixels() + static_cast<size_t>(y) * back_.GetPitch(),
                        static_cast<const uint8_t*>(sdlBack_->pixels) + y * sdlBack_->pitch,
                        kScreenWidth * 2) != 0) {
            return false;
        }
    }
    return true;
}
