// Shared helpers of the media tests: the built files and BMP loading through SDL.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/read_file.h"

// The file of that name in the media folder the build made.
inline std::string BuiltMediaFile(const std::string& name) {
    return std::string(MEDIA_DIR) + "/" + name;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads a BMP and converts it to 24-bit RGB so pixels can be read directly.
inline SurfacePtr LoadRgb(const std::string& path) {
    SDL_Surface* raw = SDL_LoadBMP(path.c_str());
    if (!raw) {
        return nullptr;
    }
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0));
    SDL_FreeSurface(raw);
    return rgb;
}

struct Pixel {
    uint8_t r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline Pixel At(const SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
    return {p[0], p[1], p[2]};
}

// The 16-bit 5-6-5 value the game's display packs a colour to: two colours
// that pack alike are the same colour on screen, and the same for the colour key.
inline uint16_t Pack565(Pixel p) {
    return static_cast<uint16_t>(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3));
}
