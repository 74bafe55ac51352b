// The pictures drawn by code: the wrapping background, the title and attract
// screens, and the spawn icons for the level designers' Tiled tileset.
#pragma once

#include "tools/mkmedia/image.h"

// The pixel-art sheets the drawn pictures borrow their figures and tiles from.
struct Sheets {
    Image tiles;     // 256 x 192, 32 x 32 tiles
    Image player;    // 12 frames 32 x 48 in 6 columns
    Image flyer;     // 6 frames 32 x 32 in 3 columns
    Image wanderer;  // 6 frames 32 x 64 in 3 columns
    Image crawler;   // 8 frames 64 x 32 in 4 columns
};

Image DrawBackground();
Image DrawTitle(const Sheets& sheets);
Image DrawAttract(const Sheets& sheets);
Image DrawSpawnIcons(const Sheets& sheets);
