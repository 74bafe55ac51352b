// The particles' blending writes from dots: one 2 x 2 dot, and a run of dots in order with
// the pixels of the dots ahead fetched early, since the dots land anywhere on a
// back buffer larger than the processor's nearer caches.
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/surface.h"
#include "platform/graphics/surface_internal.h"

namespace {

// The blend of a dot wholly inside the clip rectangle, for one pixel layout:
// red at redShift, green of greenBits below it at bit 5, blue at bit 0.
template <int redShift, uint32_t greenBits>
inline void BlendInside(uint16_t* top, ptrdiff_t pitch, uint32_t colour, uint32_t weight) {
    uint16_t* bottom = top + pitch;
    const uint32_t w = weight > 256 ? 256u : weight;
    const uint32_t v = 256 - w;
    const uint32_t srcRed = ((colour >> redShift) & 31) * w;
    const uint32_t srcGreen = ((colour >> 5) & greenBits) * w;
    const uint32_t srcBlue = (colour & 31) * w;
#if defined(__SSE2__)
    // The four pixels side by side in 16-bit lanes; no field product passes
    // 63 * 256, so the lanes never overflow.
    const __m128i old = LoadSquare(top, bottom);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(v));
    const __m128i five = _mm_set1_epi16(31);
    const __m128i red = _mm_and_si128(_mm_srli_epi16(old, redShift), five);
    const __m128i green =
        _mm_and_si128(_mm_srli_epi16(old, 5), _mm_set1_epi16(static_cast<short>(greenBits)));
    const __m128i blue = _mm_and_si128(old, five);
    const __m128i newRed = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(red, keep), _mm_set1_epi16(static_cast<short>(srcRed))), 8);
    const __m128i newGreen = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(green, keep), _mm_set1_epi16(static_cast<short>(srcGreen))),
        8);
    const __m128i newBlue = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(blue, keep), _mm_set1_epi16(static_cast<short>(srcBlue))), 8);
    const __m128i result = _mm_or_si128(
        _mm_or_si128(_mm_slli_epi16(newRed, redShift), _mm_slli_epi16(newGreen, 5)), newBlue);
    StoreSquare(top, bottom, result);
#else
    uint16_t* square[4] = {top, bottom, top + 1, bottom + 1};
    for (uint16_t* pixel : square) {
        const uint32_t old = *pixel;
        const uint32_t r = (srcRed + ((old >> redShift) & 31) * v) >> 8;
        const uint32_t g = (srcGreen + ((old >> 5) & greenBits) * v) >> 8;
        const uint32_t b = (srcBlue + (old & 31) * v) >> 8;
        *pixel = static_cast<uint16_t>((r << redShift) | (g << 5) | b);
    }
#endif
}

// The walk over a run of dots of either kind (BlendDot, BlendRecord), in order: a
// dot wholly inside the clip rectangle goes to inside with its top-left pixel, any
// other to edge. The picture's fields come in as values: the pixel stores could
// otherwise alias them and make every dot read them again.
template <class Dot, class Inside, class Edge>
inline void BlendEach(const Dot* dots, size_t count, int32_t shiftX, int32_t shiftY,
                      uint16_t* pixels, ptrdiff_t pitch, const Rect& clip, Inside inside,
                      Edge edge) {
    const int64_t left = clip.left;
    const int64_t top = clip.top;
    const int64_t right = static_cast<int64_t>(clip.right) - 1;
    const int64_t bottom = static_cast<int64_t>(clip.bottom) - 1;
    const uintptr_t base = reinterpret_cast<uintptr_t>(pixels);
    const uintptr_t rowBytes = static_cast<uintptr_t>(pitch) * sizeof(uint16_t);
    for (size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count) {
            // A fetch never faults, so the dot ahead is not checked against the clip:
            // its address is only worked out, in unsigned arithmetic, never used.
            const Dot& ahead = dots[i + kFetchAhead];
            const uintptr_t at = base + WrappedOffset(ahead.y, shiftY) * rowBytes +
                                 WrappedOffset(ahead.x, shiftX) * 2;
            __builtin_prefetch(reinterpret_cast<const void*>(at), 1);
            __builtin_prefetch(reinterpret_cast<const void*>(at + rowBytes + 2), 1);
        }
        const Dot& dot = dots[i];
        const int32_t x = dot.x - shiftX;
        const int32_t y = dot.y - shiftY;
        if (__builtin_expect(x >= left && y >= top && x < right && y < bottom, 1)) {
            inside(pixels + y * pitch + x, dot);
        } else {
            edge(x, y, dot);
        }
    }
}

}  // namespace

void Surface::BlendSquare(int x, int y, uint32_t colour, uint16_t weight) {
    if (x < clip_.left || y < clip_.top || x + 1 >= clip_.right || y + 1 >= clip_.bottom) {
        // At an edge: the pixels one by one, each clipped.
        BlendPixel(x, y, colour, weight);
        BlendPixel(x, y + 1, colour, weight);
        BlendPixel(x + 1, y, colour, weight);
        BlendPixel(x + 1, y + 1, colour, weight);
        return;
    }
    pixelsChanged_ = true;
    uint16_t* top = pixels_ + static_cast<size_t>(y) * pitch_ + x;
    if (format_.greenMask == kFormat565.greenMask) {
        BlendInside<11, 63>(top, pitch_, colour, weight);
    } else {
        BlendInside<10, 31>(top, pitch_, colour, weight);
    }
}

template <int redShift, uint32_t greenBits>
void Surface::BlendDots(const BlendDot* dots, size_t count, int32_t shiftX, int32_t shiftY) {
    // Only dots wholly inside take the fast blend; the rest go pixel by pixel.
    const ptrdiff_t pitch = pitch_;
    BlendEach(
        dots, count, shiftX, shiftY, pixels_, pitch, clip_,
        [pitch](uint16_t* top, const BlendDot& dot) {
            BlendInside<redShift, greenBits>(top, pitch, dot.colour, dot.weight);
        },
        [this](int32_t x, int32_t y, const BlendDot& dot) {
            BlendAtEdge(x, y, dot.colour, dot.weight);
        });
}

void Surface::BlendAtEdge(int x, int y, uint32_t colour, uint16_t weight) {
    BlendSquare(x, y, colour, weight);
}

void Surface::BlendSquares(const BlendDot* dots, size_t count, int32_t shiftX, int32_t shiftY) {
    if (count == 0 || pixels_ == nullptr) {
        return;
    }
    pixelsChanged_ = true;
    if (format_.greenMask == kFormat565.greenMask) {
        BlendDots<11, 63>(dots, count, shiftX, shiftY);
    } else {
        BlendDots<10, 31>(dots, count, shiftX, shiftY);
    }
}
