// The worst-case play frame, built once from the game's own media: its background,
// tile sheet and sprite frames, three tile layers, 200 sprites (some cut by the
// screen's edges) and the game's particle list; beside SDL surfaces holding the
// same pictures, so that the same frame can be drawn our way and SDL's way, piece
// by piece, and compared pixel for pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/effects/particle.h"
#include "game/world/background_layer.h"
#include "game/world/map_layer.h"
#include "game/world/tile_sheet.h"
#include "platform/graphics/surface.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

// The pieces of a play frame in the order the game draws them, then the upload of
// the finished picture into the display's streaming texture, and the renderer's own
// hand-over of the texture (its unlock: OpenGL's copy into the texture; nothing
// for the software renderer, whose unlock is in the upload).
enum class Piece {
    kBackground,
    kBackLayer,
    kParticles,
    kMainLayer,
    kSprites,
    kFrontLayer,
    kUpload,
    kHandOver,
};
constexpr int kPieceCount = 8;
const char* PieceName(Piece piece);

// One particle as a plain array holds it: what a draw needs and nothing else.
using FlatParticle = BlendDot;

// A keyed copy of the frame as it lands on the screen, clipped: from src (rows
// srcPitch pixels apart) to the back buffer's pixel dst, width x height.
struct LandedCopy {
    const uint16_t* src;
    int srcPitch;
    size_t dst;
    int width;
    int height;
    uint16_t key;
};

struct BenchSprite {
    int frame;  // into the scene's frames
    int x;
    int y;
};

// How many opaque runs (stretches of non-key pixels in one row) the tiles have.
struct RunsPerTile {
    int least;
    int most;
};

class FrameScene {
  public:
    // The pictures come from mediaFolder (the build's media/); Ready() is false
    // when one of them could not be loaded.
    explicit FrameScene(const std::string& mediaFolder);
    ~FrameScene();
    FrameScene(const FrameScene&) = delete;
    FrameScene& operator=(const FrameScene&) = delete;
    bool Ready() const { return ready_; }

    // One piece our way into our back buffer; the particles from the game's list,
    // or the same blends from a flat array. The upload copies the back buffer once
    // into the locked streaming texture, as Flip does.
    void DrawOurs(Piece piece);
    void DrawParticlesFromArray();
    // One piece as a competent SDL game draws it, into SDL's back buffer: one RLE
    // surface per tile and per sprite frame through SDL_BlitSurface, the particles in
    // a plain loop clipped once per dot, the upload with SDL_UpdateTexture.
    void DrawSdl(Piece piece);
    // One piece with the least work that touches the same pixels, into a third
    // back buffer: every copy opaque over its whole rectangle (whole-row memcpy),
    // each particle's four pixels loaded and stored back inverted, the upload a
    // memcpy into a texture-sized buffer.
    void DrawPlainly(Piece piece);
    // One update of the game's list; it leaves every particle where it is.
    void UpdateParticleList();

    // True when our back buffer and SDL's hold the same picture.
    bool SamePicture() const;
    // The bytes a piece sets: every pixel of a copy that lands and is not the key,
    // four pixels per particle, the whole picture for the background and the upload.
    size_t BytesWritten(Piece piece) const { return bytes_[static_cast<int>(piece)]; }
    double KeyShareOfSheet() const { return keyShare_; }
    RunsPerTile TileRuns() const { return tileRuns_; }
    size_t ParticleCount() const { return flat_.size(); }
    // What the least-work floor draws: the keyed copies of a layer or of the
    // sprites as they land, the particles as a flat array, the background picture.
    std::vector<LandedCopy> LandedCopies(Piece piece) const;
    const std::vector<FlatParticle>& FlatParticles() const { return flat_; }
    const Surface& BackgroundPicture() const { return background_.picture; }
    const Surface& BackBuffer() const { return back_; }
    int ClippedSprites() const { return clippedSprites_; }

  private:
    bool LoadPictures(const std::string& mediaFolder);
    bool LoadSprites(const std::string& mediaFolder);
    void BuildLayers();
    void PlaceSprites();
    void BuildParticles();
    bool BuildSdlSide();
    void CountBytesWritten();
    void DrawLayerSdl(const MapLayer& layer);
    void DrawParticlesSdl();
    void DrawLayerPlainly(const MapLayer& layer);

    bool ready_ = false;
    Surface back_;
    BackgroundLayer background_;
    TileSheet sheet_;
    std::vector<MapLayer> layers_;
    std::vector<std::unique_ptr<Surface>> frames_;  // keyed, one per sprite frame
    std::vector<int> firstFrameOfKind_;
    std::vector<BenchSprite> sprites_;
    ParticleList particles_;
    std::vector<FlatParticle> flat_;

    Surface plainBack_;
    std::vector<uint16_t> plainTexture_;

    SDL_Surface* sdlBack_ = nullptr;
    SDL_Surface* sdlBackground_ = nullptr;
    std::vector<SDL_Surface*> sdlTiles_;   // RLE, by tile number
    std::vector<SDL_Surface*> sdlFrames_;  // RLE, by frame
    // What the pictures are uploaded to: a software renderer's streaming textures.
    SDL_Surface* windowSurface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* ourTexture_ = nullptr;
    SDL_Texture* sdlTexture_ = nullptr;

    size_t bytes_[kPieceCount] = {};
    double keyShare_ = 0;
    RunsPerTile tileRuns_{0, 0};
    int clippedSprites_ = 0;
};
