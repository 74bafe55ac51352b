// What surface.cpp and surface_keyed.cpp share: the keyed-copy tables and the
// clipping of a copy. Internal to the platform.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"

// What a keyed copy knows of the picture before it starts: for every source
// rectangle copied so far, the kind of each of its rows (key only, opaque only,
// or both). Rows of one kind are skipped or copied whole; only mixed rows look at
// their pixels, in a branch-free compare and merge. Built on first use and
// dropped when the pixels or the key change.
struct KeyedRuns {
    enum RowKind : uint8_t { kKeyOnly = 0, kOpaque = 1, kMixed = 2 };
    // An open-addressed table of rectangles (a sheet is cut into the same few over
    // and over, so lookups must be cheap) into one pool of row kinds.
    struct Slot {
        uint64_t id = 0;      // 0: empty (no rectangle has right and bottom 0)
        uint32_t offset = 0;  // into kinds
    };
    std::vector<Slot> slots = std::vector<Slot>(64);
    size_t used = 0;
    std::vector<uint8_t> kinds;
};

// The part of the copy that lands inside the clip rectangle: the destination
// rectangle and the matching source corner.
struct ClippedCopy {
    int cutLeft;      // the source rectangle cut to the picture, before clipping
    int cutTop;
    int cutRight;
    int cutBottom;
    int srcX;
    int srcY;
    int dstX;
    int dstY;
    int width;
    int height;
};

// False for a source rectangle with no pixel inside the picture; otherwise fills
// copy (which may be empty when the clip takes everything).
bool ClipCopy(int picWidth, int picHeight, const Rect* source, int x, int y, const Rect& clip,
              ClippedCopy* copy);
