// What surface.cpp and surface_keyed.cpp share: the keyed-copy tables and the
// clipping of a copy (inline: every tile copy goes through it). Internal to the
// platform.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/surface.h"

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
    // The rows of the whole picture (a sprite frame is drawn whole), found without
    // the table once known; kNone until then.
    static constexpr uint32_t kNone = ~0u;
    uint32_t whole = kNone;
    // The rows of numbered rectangles (a sheet's tiles), by number: a copy of a
    // number finds its rows with one index, checked against the rectangle it was
    // worked out for.
    struct Numbered {
        Rect rect;
        uint32_t offset = kNone;
    };
    std::vector<Numbered> numbered;
};

// The part of the copy that lands inside the clip rectangle: the destination
// rectangle and the matching source corner.
struct ClippedCopy {
    int cutLeft;  // the source rectangle cut to the picture, before clipping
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
inline bool ClipCopy(int picWidth, int picHeight, const Rect* source, int x, int y,
                     const Rect& clip, ClippedCopy* copy) {
    Rect src{0, 0, picWidth, picHeight};
    if (source != nullptr) {
        src = *source;
    }
    // A source rectangle reaching past the picture is cut to it, and the
    // destination moves with its left and top edges.
    if (src.left < 0) {
        x -= src.left;
        src.left = 0;
    }
    if (src.top < 0) {
        y -= src.top;
        src.top = 0;
    }
    src.right = std::min(src.right, picWidth);
    src.bottom = std::min(src.bottom, picHeight);
    if (src.right <= src.left || src.bottom <= src.top) {
        return false;
    }
    copy->cutLeft = src.left;
    copy->cutTop = src.top;
    copy->cutRight = src.right;
    copy->cutBottom = src.bottom;
    int64_t left = x;
    int64_t top = y;
    int64_t right = static_cast<int64_t>(x) + (src.right - src.left);
    int64_t bottom = static_cast<int64_t>(y) + (src.bottom - src.top);
    int64_t sx = src.left;
    int64_t sy = src.top;
    if (left < clip.left) {
        sx += clip.left - left;
        left = clip.left;
    }
    if (top < clip.top) {
        sy += clip.top - top;
        top = clip.top;
    }
    right = std::min<int64_t>(right, clip.right);
    bottom = std::min<int64_t>(bottom, clip.bottom);
    copy->srcX = static_cast<int>(sx);
    copy->srcY = static_cast<int>(sy);
    copy->dstX = static_cast<int>(left);
    copy->dstY = static_cast<int>(top);
    copy->width = right > left ? static_cast<int>(right - left) : 0;
    copy->height = bottom > top ? static_cast<int>(bottom - top) : 0;
    return true;
}

// Copies n pixels (n > 0) with a few fixed-size moves; the last move may overlap
// the one before, which rewrites the same values. Keyed runs are mostly short, and
// this is cheaper than a call to memcpy for each.
inline void CopySpan(uint16_t* dst, const uint16_t* src, int n) {
    if (n >= 8) {
        int i = 0;
        for (; i + 8 < n; i += 8) {
            std::memcpy(dst + i, src + i, 16);
        }
        std::memcpy(dst + n - 8, src + n - 8, 16);
    } else if (n >= 4) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 4, src + n - 4, 8);
    } else if (n >= 2) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 2, src + n - 2, 4);
    } else {
        *dst = *src;
    }
}

#if defined(__SSE2__)
// The four pixels of a 2 x 2 square in the low four 16-bit lanes, top row first,
// and back.
inline __m128i LoadSquare(const uint16_t* top, const uint16_t* bottom) {
    uint32_t topPair;
    uint32_t bottomPair;
    std::memcpy(&topPair, top, 4);
    std::memcpy(&bottomPair, bottom, 4);
    return _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(topPair)),
                              _mm_cvtsi32_si128(static_cast<int>(bottomPair)));
}
inline void StoreSquare(uint16_t* top, uint16_t* bottom, __m128i square) {
    const uint32_t topPair = static_cast<uint32_t>(_mm_cvtsi128_si32(square));
    const uint32_t bottomPair = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(square, 4)));
    std::memcpy(top, &topPair, 4);
    std::memcpy(bottom, &bottomPair, 4);
}
#endif

// How many dots ahead a run fetches: enough to cover a trip to the last cache,
// few enough that the lines are still there when the dot is blended.
constexpr size_t kFetchAhead = 12;

// a - b as an address offset, wrapping instead of overflowing.
inline uintptr_t WrappedOffset(int32_t a, int32_t b) {
    const int32_t difference =
        static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    return static_cast<uintptr_t>(static_cast<intptr_t>(difference));
}
