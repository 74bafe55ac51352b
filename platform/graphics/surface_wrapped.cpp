// The wrapped copy of a picture (a scrolling background): four opaque pieces, or,
// where the picture covers the target exactly, each target row written once in
// aligned blocks, so that no copy moves between misaligned addresses.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/system/simd_path.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(BRUMBIX_WIDE_PATHS)
#include <immintrin.h>
#endif

#include "platform/graphics/surface.h"
#include "platform/graphics/surface_internal.h"

namespace {

constexpr size_t kLineBytes = 64;

// One target row of width pixels (a multiple of 32): the last seam pixels of the
// source row, then the rest, i.e. dst[i] = src[(i + width - seam) % width], with seam
// in 1 ... width - 1. Each path writes blocks of its width at aligned addresses; the
// block that holds the seam is put together from both pieces.
void WrapRowPlain(uint16_t* dst, const uint16_t* src, int width, int seam) {
    std::memcpy(dst, src + width - seam, static_cast<size_t>(seam) * sizeof(uint16_t));
    std::memcpy(dst + seam, src, static_cast<size_t>(width - seam) * sizeof(uint16_t));
}

#if defined(__SSE2__)
// The block of n pixels from at that holds the seam, in its two pieces (SSE2 and AVX2).
inline void WrapSeamBlock(uint16_t* dst, const uint16_t* src, int width, int seam, int at, int n) {
    if (seam > at) {
        CopySpan(dst + at, src + width - seam + at, seam - at);
    }
    CopySpan(dst + seam, src, at + n - seam);
}

void WrapRowSse2(uint16_t* dst, const uint16_t* src, int width, int seam) {
    constexpr int kBlock = 8;
    const int seamBlock = seam / kBlock * kBlock;
    // The blocks before the seam's come from the end of the source row, those after
    // it from its start: two plain loops, the seam's block between them.
    const uint16_t* head = src + width - seam;
#pragma GCC unroll 4
    for (int at = 0; at < seamBlock; at += kBlock) {
        _mm_store_si128(reinterpret_cast<__m128i*>(dst + at),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(head + at)));
    }
    WrapSeamBlock(dst, src, width, seam, seamBlock, kBlock);
#pragma GCC unroll 4
    for (int at = seamBlock + kBlock; at < width; at += kBlock) {
        _mm_store_si128(reinterpret_cast<__m128i*>(dst + at),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + (at - seam))));
    }
}
#endif

#if defined(BRUMBIX_WIDE_PATHS)
__attribute__((target("avx2"))) void WrapRowAvx2(uint16_t* dst, const uint16_t* src, int width,
                                                 int seam) {
    constexpr int kBlock = 16;
    const int seamBlock = seam / kBlock * kBlock;
    // The blocks before the seam's come from the end of the source row, those after
    // it from its start: two plain loops, the seam's block between them.
    const uint16_t* head = src + width - seam;
#pragma GCC unroll 4
    for (int at = 0; at < seamBlock; at += kBlock) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(dst + at),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(head + at)));
    }
    WrapSeamBlock(dst, src, width, seam, seamBlock, kBlock);
#pragma GCC unroll 4
    for (int at = seamBlock + kBlock; at < width; at += kBlock) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(dst + at),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + (at - seam))));
    }
}

__attribute__((target("avx512f,avx512bw"))) void WrapRowAvx512(uint16_t* dst, const uint16_t* src,
                                                               int width, int seam) {
    constexpr int kBlock = 32;
    const __m512i lanes =
        _mm512_set_epi16(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13,
                         12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const int seamBlock = seam / kBlock * kBlock;
    // The blocks before the seam's come from the end of the source row, those after
    // it from its start: two plain loops, the seam's block between them.
    const uint16_t* head = src + width - seam;
#pragma GCC unroll 4
    for (int at = 0; at < seamBlock; at += kBlock) {
        _mm512_store_si512(dst + at, _mm512_loadu_si512(head + at));
    }
    // The seam's block: its first pixels from the end of the source row (a masked
    // load faults on no pixel it leaves out), the rest the row's first pixels moved
    // up to their lanes, so nothing before or past the row is read.
    const int split = seam - seamBlock;
    const __mmask32 before = (__mmask32{1} << split) - 1;
    const __m512i moved = _mm512_maskz_permutexvar_epi16(
        ~before, _mm512_sub_epi16(lanes, _mm512_set1_epi16(static_cast<short>(split))),
        _mm512_loadu_si512(src));
    _mm512_store_si512(dst + seamBlock, _mm512_mask_loadu_epi16(moved, before, head + seamBlock));
#pragma GCC unroll 4
    for (int at = seamBlock + kBlock; at < width; at += kBlock) {
        _mm512_store_si512(dst + at, _mm512_loadu_si512(src + (at - seam)));
    }
}
#endif

}  // namespace

bool Surface::DrawWrapped(Surface* target, int x, int y, int offsetX, int offsetY) const {
    if (pixels_ == nullptr || target == nullptr || target->pixels_ == nullptr) {
        return false;
    }
    const int ox = ((offsetX % width_) + width_) % width_;
    const int oy = ((offsetY % height_) + height_) % height_;
    const size_t rowBytes = static_cast<size_t>(target->pitch_) * sizeof(uint16_t);
    const bool whole = target != this && x == 0 && y == 0 && target->width_ == width_ &&
                       target->height_ == height_ && target->clip_.left == 0 &&
                       target->clip_.top == 0 && target->clip_.right == width_ &&
                       target->clip_.bottom == height_;
    const bool aligned = reinterpret_cast<uintptr_t>(target->pixels_) % kLineBytes == 0 &&
                         rowBytes % kLineBytes == 0 && width_ % 32 == 0;
    if (!whole || !aligned || ox == 0) {
        // The four pieces: what the offsets push off the right and bottom edges
        // comes back at the left and top.
        const struct {
            Rect source;
            int x;
            int y;
        } copies[4] = {
            {{width_ - ox, height_ - oy, width_, height_}, 0, 0},
            {{0, height_ - oy, width_ - ox, height_}, ox, 0},
            {{width_ - ox, 0, width_, height_ - oy}, 0, oy},
            {{0, 0, width_ - ox, height_ - oy}, ox, oy},
        };
        bool all = true;
        for (const auto& copy : copies) {
            if (copy.source.left < copy.source.right && copy.source.top < copy.source.bottom) {
                all = DrawOpaque(target, x + copy.x, y + copy.y, &copy.source) && all;
            }
        }
        return all;
    }
    target->InvalidateRuns();
    void (*wrapRow)(uint16_t*, const uint16_t*, int, int) = WrapRowPlain;
#if defined(__SSE2__)
    wrapRow = WrapRowSse2;
#endif
#if defined(BRUMBIX_WIDE_PATHS)
    if (ActiveSimdPath() == SimdPath::kAvx512) {
        wrapRow = WrapRowAvx512;
    } else if (ActiveSimdPath() == SimdPath::kAvx2) {
        wrapRow = WrapRowAvx2;
    }
#endif
    for (int row = 0; row < height_; ++row) {
        const int from = (row + height_ - oy) % height_;
        wrapRow(target->pixels_ + static_cast<size_t>(row) * target->pitch_,
                pixels_ + static_cast<size_t>(from) * pitch_, width_, ox);
    }
    return true;
}
