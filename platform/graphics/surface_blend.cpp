// The particles' blending writes: one 2 x 2 dot, and a run of dots in order with
// the pixels of the dots ahead fetched early, since the dots land anywhere on a
// back buffer larger than the processor's nearer caches.
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/surface.h"

namespace {

// How many dots ahead a run fetches: enough to cover a trip to the last cache,
// few enough that the lines are still there when the dot is blended.
constexpr size_t kFetchAhead = 12;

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

#if defined(__SSE2__)
// The blend of a record wholly inside the clip rectangle, 5-6-5 only, in two
// registers: red and blue of the four pixels side by side in one, green in the
// other, so that two multiplies do all twelve fields.
inline void BlendRecordInside(uint16_t* top, ptrdiff_t pitch, const BlendRecord& record) {
    uint16_t* bottom = top + pitch;
    const __m128i old = LoadSquare(top, bottom);
    // red, green, blue, keep in the low four lanes.
    const __m128i fields = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&record.red));
    const __m128i keep =
        _mm_unpacklo_epi64(_mm_shufflelo_epi16(fields, 0xFF), _mm_shufflelo_epi16(fields, 0xFF));
    const __m128i newRedBlue =
        _mm_unpacklo_epi64(_mm_shufflelo_epi16(fields, 0x00), _mm_shufflelo_epi16(fields, 0xAA));
    const __m128i newGreen = _mm_shufflelo_epi16(fields, 0x55);
    const __m128i redBlue =
        _mm_unpacklo_epi64(_mm_srli_epi16(old, 11), _mm_and_si128(old, _mm_set1_epi16(31)));
    const __m128i green = _mm_and_si128(_mm_srli_epi16(old, 5), _mm_set1_epi16(63));
    // No lane passes 63 * 256, so none overflows.
    const __m128i mixedRedBlue =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(redBlue, keep), newRedBlue), 8);
    const __m128i mixedGreen =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(green, keep), newGreen), 8);
    const __m128i result =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi16(mixedRedBlue, 11), _mm_slli_epi16(mixedGreen, 5)),
                     _mm_srli_si128(mixedRedBlue, 8));
    StoreSquare(top, bottom, result);
}

// One field of both records (lanes as a shuffle selects them) in all four lanes of
// its record's half.
template <int lanes>
inline __m128i SpreadLane(__m128i fields) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(fields, lanes), lanes);
}

// Two records wholly inside the clip rectangle whose squares do not overlap, in one
// register: their eight pixels side by side, each field blended for both at once, so
// that every instruction does the work of two dots. Each field's sum
// src * w + old * keep stays below 2^14 (64 * 256), so each fits its 16-bit lane.
inline void BlendRecordPairInside(uint16_t* topA, uint16_t* topB, ptrdiff_t pitch,
                                  const BlendRecord& a, const BlendRecord& b) {
    const __m128i old =
        _mm_unpacklo_epi64(LoadSquare(topA, topA + pitch), LoadSquare(topB, topB + pitch));
    // red, green, blue, keep of a in the low four lanes, of b in the high four.
    const __m128i fields =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&a.red)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&b.red)));
    const __m128i keep = SpreadLane<0xFF>(fields);
    const __m128i newRed = SpreadLane<0x00>(fields);
    const __m128i newGreen = SpreadLane<0x55>(fields);
    const __m128i newBlue = SpreadLane<0xAA>(fields);
    const __m128i red = _mm_srli_epi16(old, 11);
    const __m128i green = _mm_and_si128(_mm_srli_epi16(old, 5), _mm_set1_epi16(63));
    const __m128i blue = _mm_and_si128(old, _mm_set1_epi16(31));
    const __m128i sumRed = _mm_add_epi16(_mm_mullo_epi16(red, keep), newRed);
    const __m128i sumGreen = _mm_add_epi16(_mm_mullo_epi16(green, keep), newGreen);
    const __m128i sumBlue = _mm_add_epi16(_mm_mullo_epi16(blue, keep), newBlue);
    // (sum >> 8) put back at each field's place, without a second shift for two.
    const __m128i result = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(_mm_slli_epi16(sumRed, 3), _mm_set1_epi16(-2048)),
                     _mm_and_si128(_mm_srli_epi16(sumGreen, 3), _mm_set1_epi16(0x07E0))),
        _mm_srli_epi16(sumBlue, 8));
    StoreSquare(topA, topA + pitch, result);
    StoreSquare(topB, topB + pitch, _mm_srli_si128(result, 8));
}
#else
inline void BlendRecordInside(uint16_t* top, ptrdiff_t pitch, const BlendRecord& record) {
    uint16_t* square[4] = {top, top + pitch, top + 1, top + pitch + 1};
    for (uint16_t* pixel : square) {
        const uint32_t old = *pixel;
        const uint32_t r = (record.red + (old >> 11) * record.keep) >> 8;
        const uint32_t g = (record.green + ((old >> 5) & 63) * record.keep) >> 8;
        const uint32_t b = (record.blue + (old & 31) * record.keep) >> 8;
        *pixel = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    }
}
#endif

// a - b as an address offset, wrapping instead of overflowing.
inline uintptr_t Offset(int32_t a, int32_t b) {
    const int32_t difference =
        static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    return static_cast<uintptr_t>(static_cast<intptr_t>(difference));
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
            const uintptr_t at =
                base + Offset(ahead.y, shiftY) * rowBytes + Offset(ahead.x, shiftX) * 2;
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

void Surface::BlendRecordAtEdge(int x, int y, const BlendRecord& record) {
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px < clip_.left || py < clip_.top || px >= clip_.right || py >= clip_.bottom) {
                continue;
            }
            uint16_t* pixel = pixels_ + static_cast<size_t>(py) * pitch_ + px;
            const uint32_t old = *pixel;
            const uint32_t r = (record.red + (old >> 11) * record.keep) >> 8;
            const uint32_t g = (record.green + ((old >> 5) & 63) * record.keep) >> 8;
            const uint32_t b = (record.blue + (old & 31) * record.keep) >> 8;
            *pixel = static_cast<uint16_t>((r << 11) | (g << 5) | b);
        }
    }
}

bool Surface::BlendRecords(const BlendRecord* records, size_t count, int32_t shiftX,
                           int32_t shiftY) {
    if (format_.greenMask != kFormat565.greenMask || format_.redMask != kFormat565.redMask) {
        return false;
    }
    if (count == 0 || pixels_ == nullptr) {
        return true;
    }
    pixelsChanged_ = true;
    BlendRecordRun(records, count, shiftX, shiftY);
    return true;
}

void Surface::BlendRecordRun(const BlendRecord* records, size_t count, int32_t shiftX,
                             int32_t shiftY) {
    const ptrdiff_t pitch = pitch_;
    uint16_t* const pixels = pixels_;
    const Rect clip = clip_;
#if defined(__SSE2__)
    // Two dots at a time where both lie inside and their squares do not overlap (so
    // the order between them cannot show); otherwise the first alone, and the
    // second pairs with the one after it.
    const uintptr_t base = reinterpret_cast<uintptr_t>(pixels);
    const uintptr_t rowBytes = static_cast<uintptr_t>(pitch) * sizeof(uint16_t);
    // Inside as one unsigned comparison per axis: the top-left pixel lies within
    // the clip rectangle less its last column and row.
    const uint32_t left = static_cast<uint32_t>(clip.left);
    const uint32_t top = static_cast<uint32_t>(clip.top);
    const uint32_t spanX =
        clip.right - clip.left > 1 ? static_cast<uint32_t>(clip.right - clip.left - 1) : 0;
    const uint32_t spanY =
        clip.bottom - clip.top > 1 ? static_cast<uint32_t>(clip.bottom - clip.top - 1) : 0;
    auto inside = [=](int32_t x, int32_t y) {
        return static_cast<uint32_t>(x) - left < spanX && static_cast<uint32_t>(y) - top < spanY;
    };
    auto fetch = [&](size_t at) {
        if (at < count) {
            const BlendRecord& ahead = records[at];
            const uintptr_t address =
                base + Offset(ahead.y, shiftY) * rowBytes + Offset(ahead.x, shiftX) * 2;
            __builtin_prefetch(reinterpret_cast<const void*>(address), 1);
            __builtin_prefetch(reinterpret_cast<const void*>(address + rowBytes + 2), 1);
        }
    };
    size_t i = 0;
    fetch(kFetchAhead);
    while (i < count) {
        const BlendRecord& a = records[i];
        const int32_t ax = a.x - shiftX;
        const int32_t ay = a.y - shiftY;
        const bool aInside = inside(ax, ay);
        if (i + 1 < count && aInside) {
            const BlendRecord& b = records[i + 1];
            const int32_t bx = b.x - shiftX;
            const int32_t by = b.y - shiftY;
            // Squares overlap when both coordinates differ by at most one.
            const bool apart = static_cast<uint32_t>(ax) - static_cast<uint32_t>(bx) + 1 > 2u ||
                               static_cast<uint32_t>(ay) - static_cast<uint32_t>(by) + 1 > 2u;
            if (apart && inside(bx, by)) {
                fetch(i + kFetchAhead + 1);
                fetch(i + kFetchAhead + 2);
                BlendRecordPairInside(pixels + ay * pitch + ax, pixels + by * pitch + bx, pitch, a,
                                      b);
                i += 2;
                continue;
            }
        }
        fetch(i + kFetchAhead + 1);
        if (aInside) {
            BlendRecordInside(pixels + ay * pitch + ax, pitch, a);
        } else {
            BlendRecordAtEdge(ax, ay, a);
        }
        ++i;
    }
#else
    BlendEach(
        records, count, shiftX, shiftY, pixels, pitch, clip,
        [pitch](uint16_t* top, const BlendRecord& record) {
            BlendRecordInside(top, pitch, record);
        },
        [this](int32_t x, int32_t y, const BlendRecord& record) {
            BlendRecordAtEdge(x, y, record);
        });
#endif
}
