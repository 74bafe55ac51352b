// The particles' blends from records made ahead (5-6-5 only): one dot, two dots in
// one register, and the runs that take them. The wide paths first work out where
// every dot of a batch lands, eight at a time, and then blend from those places, so
// that the clip tests and addresses cost a few vector instructions per eight dots.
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

#if defined(BRUMBIX_WIDE_PATHS)
// Where each dot of a batch lands, one word per dot: its top-left pixel's index in
// the picture, with the top bit set when it and the next dot both lie inside and
// their squares do not overlap; kAtEdge for a dot not wholly inside.
constexpr uint32_t kAtEdge = 0x7FFFFFFF;
constexpr uint32_t kPairs = 0x80000000;
constexpr size_t kPlacesPerBatch = 256;

struct Placing {
    int32_t shiftX;
    int32_t shiftY;
    int32_t left;
    int32_t top;
    uint32_t spanX;  // the clip rectangle less its last column and row
    uint32_t spanY;
    int32_t pitch;
};

inline bool InsideOf(const Placing& p, int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) - static_cast<uint32_t>(p.left) < p.spanX &&
           static_cast<uint32_t>(y) - static_cast<uint32_t>(p.top) < p.spanY;
}

// The place of dot i of records (count of them) alone, as the vector loop makes it.
inline uint32_t PlaceOne(const BlendRecord* records, size_t i, size_t count, const Placing& p) {
    const int32_t x = records[i].x - p.shiftX;
    const int32_t y = records[i].y - p.shiftY;
    if (!InsideOf(p, x, y)) {
        return kAtEdge;
    }
    uint32_t place = static_cast<uint32_t>(y * p.pitch + x);
    if (i + 1 < count) {
        const int32_t nx = records[i + 1].x - p.shiftX;
        const int32_t ny = records[i + 1].y - p.shiftY;
        const bool apart = static_cast<uint32_t>(x) - static_cast<uint32_t>(nx) + 1 > 2u ||
                           static_cast<uint32_t>(y) - static_cast<uint32_t>(ny) + 1 > 2u;
        place |= apart && InsideOf(p, nx, ny) ? kPairs : 0;
    }
    return place;
}

// a < b for unsigned lanes, by moving both into the signed range.
__attribute__((target("avx2"))) inline __m256i LessUnsigned(__m256i a, __m256i b) {
    const __m256i bias = _mm256_set1_epi32(static_cast<int>(0x80000000u));
    return _mm256_cmpgt_epi32(_mm256_xor_si256(b, bias), _mm256_xor_si256(a, bias));
}

// The places of records first ... first + n - 1 (each with its next record, which
// must exist for all but the last of all count records).
__attribute__((target("avx2"))) void PlaceDots(const BlendRecord* records, size_t first, size_t n,
                                               size_t count, const Placing& p, uint32_t* places) {
    const __m256i shiftX = _mm256_set1_epi32(p.shiftX);
    const __m256i shiftY = _mm256_set1_epi32(p.shiftY);
    const __m256i left = _mm256_set1_epi32(p.left);
    const __m256i top = _mm256_set1_epi32(p.top);
    const __m256i spanX = _mm256_set1_epi32(static_cast<int>(p.spanX));
    const __m256i spanY = _mm256_set1_epi32(static_cast<int>(p.spanY));
    const __m256i pitch = _mm256_set1_epi32(p.pitch);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i two = _mm256_set1_epi32(2);
    const __m256i atEdge = _mm256_set1_epi32(static_cast<int>(kAtEdge));
    const __m256i pairs = _mm256_set1_epi32(static_cast<int>(kPairs));
    // Dots 0, 2, 4, 6, 1, 3, 5, 7 back in order after the unpacks.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    size_t i = 0;
    // Nine records are read per eight dots (the ninth for the last one's next).
    for (; i + 8 <= n && first + i + 9 <= count; i += 8) {
        const BlendRecord* r = records + first + i;
        auto load = [r](int k) __attribute__((target("avx2"))) {
            return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + k));
        };
        // x, y of two records in each 128-bit half; unpacked into eight x and eight y.
        const __m256i a = _mm256_unpacklo_epi32(load(0), load(2));
        const __m256i b = _mm256_unpacklo_epi32(load(4), load(6));
        const __m256i xs = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(a, b), order);
        const __m256i ys = _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi64(a, b), order);
        // The next dots' x, y: the same moved down one, the ninth record's at the end.
        const __m256i rotate = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 0);
        const __m256i nextXs = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(xs, rotate),
                                                  _mm256_set1_epi32(r[8].x), 0x80);
        const __m256i nextYs = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(ys, rotate),
                                                  _mm256_set1_epi32(r[8].y), 0x80);
        const __m256i x = _mm256_sub_epi32(xs, shiftX);
        const __m256i y = _mm256_sub_epi32(ys, shiftY);
        const __m256i nx = _mm256_sub_epi32(nextXs, shiftX);
        const __m256i ny = _mm256_sub_epi32(nextYs, shiftY);
        const __m256i inside = _mm256_and_si256(LessUnsigned(_mm256_sub_epi32(x, left), spanX),
                                                LessUnsigned(_mm256_sub_epi32(y, top), spanY));
        const __m256i nextInside = _mm256_and_si256(LessUnsigned(_mm256_sub_epi32(nx, left), spanX),
                                                    LessUnsigned(_mm256_sub_epi32(ny, top), spanY));
        // Apart: a coordinate differs by two or more, i.e. difference + 1 is not in 0 ... 2.
        const __m256i apart =
            _mm256_or_si256(LessUnsigned(two, _mm256_add_epi32(_mm256_sub_epi32(x, nx), one)),
                            LessUnsigned(two, _mm256_add_epi32(_mm256_sub_epi32(y, ny), one)));
        const __m256i place =
            _mm256_or_si256(_mm256_add_epi32(_mm256_mullo_epi32(y, pitch), x),
                            _mm256_and_si256(_mm256_and_si256(apart, nextInside), pairs));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(places + i),
                            _mm256_blendv_epi8(atEdge, place, inside));
    }
    for (; i < n; ++i) {
        places[i] = PlaceOne(records, first + i, count, p);
    }
}

// The run on a wide path: batches placed first, then blended from their places,
// two dots at once where the place says so. Compiled for AVX2, so the blends take
// the three-operand forms.
__attribute__((target("avx2"))) void BlendPlacedRun(
    const BlendRecord* records, size_t count, const Placing& p, uint16_t* pixels,
    Surface* edgeOwner, void (*edge)(Surface*, int, int, const BlendRecord&)) {
    uint32_t places[kPlacesPerBatch + 1];
    const ptrdiff_t pitch = p.pitch;
    size_t i = 0;
    while (i < count) {
        // One place more than the batch, for a pair that starts at its last dot.
        const size_t first = i;
        const size_t n = count - first < kPlacesPerBatch + 1 ? count - first : kPlacesPerBatch + 1;
        PlaceDots(records, first, n, count, p, places);
        const size_t end = first + (n < kPlacesPerBatch ? n : kPlacesPerBatch);
        while (i < end) {
            const uint32_t place = places[i - first];
            const BlendRecord& a = records[i];
            if ((place & kPairs) != 0) {
                const uint32_t next = places[i + 1 - first] & ~kPairs;
                BlendRecordPairInside(pixels + (place & ~kPairs), pixels + next, pitch, a,
                                      records[i + 1]);
                i += 2;
            } else if (place != kAtEdge) {
                BlendRecordInside(pixels + place, pitch, a);
                ++i;
            } else {
                edge(edgeOwner, a.x - p.shiftX, a.y - p.shiftY, a);
                ++i;
            }
        }
    }
}
#endif

}  // namespace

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
#if defined(BRUMBIX_WIDE_PATHS)
    // Places are kept as 31-bit pixel indices: every picture the game makes fits.
    if (ActiveSimdPath() != SimdPath::kSse2 &&
        static_cast<size_t>(pitch_) * height_ < size_t{kAtEdge}) {
        const Placing placing{
            shiftX,
            shiftY,
            clip.left,
            clip.top,
            clip.right - clip.left > 1 ? static_cast<uint32_t>(clip.right - clip.left - 1) : 0,
            clip.bottom - clip.top > 1 ? static_cast<uint32_t>(clip.bottom - clip.top - 1) : 0,
            pitch_};
        BlendPlacedRun(records, count, placing, pixels, this,
                       [](Surface* owner, int x, int y, const BlendRecord& record) {
                           owner->BlendRecordAtEdge(x, y, record);
                       });
        return;
    }
#endif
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
            const uintptr_t address = base + WrappedOffset(ahead.y, shiftY) * rowBytes +
                                      WrappedOffset(ahead.x, shiftX) * 2;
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
    for (size_t i = 0; i < count; ++i) {
        const int32_t x = records[i].x - shiftX;
        const int32_t y = records[i].y - shiftY;
        if (x >= clip.left && y >= clip.top && x < clip.right - 1 && y < clip.bottom - 1) {
            BlendRecordInside(pixels + y * pitch + x, pitch, records[i]);
        } else {
            BlendRecordAtEdge(x, y, records[i]);
        }
    }
#endif
}
