// The worst-case play frame, built once: the game's own background, tile layers
// and particle list beside SDL surfaces holding the same pictures, so that the
// same frame can be drawn our way and SDL's way and compared pixel for pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/effects/particle.h"
#include "game/world/background_layer.h"
#include "game/world/map_layer.h"
#include "game/world/tile_sheet.h"
#include "platform/graphics/surface.h"

struct SDL_Surface;

// How SDL gets its tiles and sprites: from one keyed sheet, or from one RLE
// surface per tile and per sprite frame (its fastest keyed copy).
enum class SdlCopies { kKeyedSheet, kRlePerTile };

// One particle as a plain array holds it: what a draw needs and nothing else.
using FlatParticle = BlendDot;

struct BenchSprite {
    int frame;  // into the scene's frames
    int x;
    int y;
};

class FrameScene {
  public:
    FrameScene();
    ~FrameScene();
    FrameScene(const FrameScene&) = delete;
    FrameScene& operator=(const FrameScene&) = delete;

    // The whole frame in the game's order, into back (ours) or sdlBack (SDL's).
    void DrawOurs();
    void DrawSdl(SdlCopies copies);
    // The particles alone: from the game's list, or the same blends from a flat array.
    void DrawParticlesFromList();
    void DrawParticlesFromArray();
    // One update of the game's list; it leaves every particle where it is.
    void UpdateParticleList();

    // True when our back buffer and SDL's hold the same picture.
    bool SamePicture() const;
    // The bytes the frame sets: the background, every pixel of a copy that is not
    // the key, four pixels per particle.
    size_t BytesWritten() const { return bytesWritten_; }
    double KeyShareOfSheet() const { return keyShare_; }
    size_t ParticleCount() const { return flat_.size(); }

  private:
    void BuildPictures();
    void BuildLayers();
    void BuildSprites();
    void BuildParticles();
    void BuildSdlSurfaces();
    void CountBytesWritten();
    void DrawParticlesSdl();

    Surface back_;
    BackgroundLayer background_;
    TileSheet sheet_;
    std::vector<MapLayer> layers_;
    std::vector<std::unique_ptr<Surface>>
        frames_;  // keyed, one per sprite frame as the objects keep them
    std::vector<BenchSprite> sprites_;
    ParticleList particles_;
    std::vector<FlatParticle> flat_;

    SDL_Surface* sdlBack_ = nullptr;
    SDL_Surface* sdlBackground_ = nullptr;
    SDL_Surface* sdlSheet_ = nullptr;
    std::vector<SDL_Surface*> sdlTiles_;      // RLE, by tile number
    std::vector<SDL_Surface*> sdlFrames_;     // keyed, plain
    std::vector<SDL_Surface*> sdlRleFrames_;  // keyed, RLE

    size_t bytesWritten_ = 0;
    double keyShare_ = 0;
};
