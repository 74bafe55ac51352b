// The particles' blends from records made ahead (5-6-5 only): one dot, two dots in
// one register, and the runs that take them. Every path first works out where each
// dot of a batch lands (eight at a time on the wide paths, four on the baseline) and
// then blends from those places, so that the clip tests, the addresses and the tests
// for overlap cost a few vector instructions per group of dots.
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

// The vector loops load records whole: x and y first, then the four fields.
static_assert(sizeof(BlendRecord) == 16 && offsetof(BlendRecord, y) == 4 &&
                  offsetof(BlendRecord, red) == 8 && offsetof(BlendRecord, keep) == 14,
              "BlendRecord's layout is what the vector loops read");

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

#if defined(__SSE2__)
// Where each dot of a batch lands, one word per dot: kInside when the whole square
// lies inside the clip rectangle, then the index of its top-left pixel in the
// picture and, for k = 1, 2, 3, whether its square lies apart from that of dot
// i + k (whose own word says whether it is inside). A dot not inside has word 0.
// Four dots inside and apart from one another are blended at once, as are two;
// the order between them cannot show.
constexpr uint32_t kInside = 0x80000000;
constexpr uint32_t kApart1 = 0x40000000;
constexpr uint32_t kIndexMask = 0x0FFFFFFF;
constexpr size_t kPlacesPerBatch = 256;
// Words past a batch: a group that starts at its last dot looks three further.
constexpr size_t kWordsAhead = 3;
constexpr size_t kWordRoom = kPlacesPerBatch + kWordsAhead + 16;

// The clip rectangle and the camera as the placing needs them. A dot's offset into
// the clip rectangle (u, v) is kept in 16 bits each, so the rectangle less its last
// column and row (span) must be 1 ... 32767 wide and high and the pitch at most
// 32767; PlacingFits says whether it is.
struct Placing {
    int32_t shiftX;
    int32_t shiftY;
    uint32_t originX;  // camera shift plus the clip's left edge
    uint32_t originY;
    uint32_t spanX;
    uint32_t spanY;
    int32_t pitch;
    int32_t base;  // index of the clip's top-left pixel
};

bool PlacingFits(const Rect& clip, ptrdiff_t pitch, int height) {
    const int64_t spanX = static_cast<int64_t>(clip.right) - clip.left - 1;
    const int64_t spanY = static_cast<int64_t>(clip.bottom) - clip.top - 1;
    return spanX >= 1 && spanY >= 1 && spanX <= 32767 && spanY <= 32767 && pitch <= 32767 &&
           static_cast<int64_t>(pitch) * height <= int64_t{kIndexMask};
}

// The packed offset (u | v << 16) and the word without its apart bits of one dot,
// as the vector loop makes them for dots inside (for the others, the offset only
// has to be some value: their words are 0).
inline uint32_t PlaceOne(const BlendRecord& record, const Placing& p, uint32_t* word) {
    const uint32_t u = static_cast<uint32_t>(record.x) - p.originX;
    const uint32_t v = static_cast<uint32_t>(record.y) - p.originY;
    const bool inside = u < p.spanX && v < p.spanY;
    *word = inside ? kInside | static_cast<uint32_t>(p.base + static_cast<int32_t>(v) * p.pitch +
                                                     static_cast<int32_t>(u))
                   : 0;
    return (u & 0xFFFF) | v << 16;
}

constexpr uint32_t kFirstOfTwo = kInside | kApart1;

// The words of records 0 ... n - 1 for the baseline, as PlaceDots below makes them but
// four dots at a time and with only the apart bit of the next dot (the baseline
// blends two dots at once at most).
void PlaceDotsSse2(const BlendRecord* records, size_t n, const Placing& p, uint32_t* words,
                   uint32_t* offsets) {
    const __m128i origin = _mm_setr_epi32(static_cast<int>(p.originX), static_cast<int>(p.originY),
                                          static_cast<int>(p.originX), static_cast<int>(p.originY));
    const __m128i lastInside =
        _mm_set1_epi32(static_cast<int>((p.spanX - 1) | (p.spanY - 1) << 16));
    const __m128i pitch =
        _mm_set1_epi32(static_cast<int>(1u | static_cast<uint32_t>(p.pitch) << 16));
    const __m128i base = _mm_set1_epi32(p.base | static_cast<int32_t>(kInside));
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        auto load = [records, i](size_t k) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(records + i + k));
        };
        // x, y of records 0, 1 and 2, 3 less the origin, in 16 bits each (saturated: a
        // dot far outside stays outside); inside where neither passes its last place.
        const __m128i uv =
            _mm_packs_epi32(_mm_sub_epi32(_mm_unpacklo_epi64(load(0), load(1)), origin),
                            _mm_sub_epi32(_mm_unpacklo_epi64(load(2), load(3)), origin));
        const __m128i inside = _mm_cmpeq_epi32(_mm_subs_epu16(uv, lastInside), zero);
        const __m128i word = _mm_and_si128(inside, _mm_add_epi32(_mm_madd_epi16(uv, pitch), base));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(offsets + i), uv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i), word);
    }
    for (; i < n; ++i) {
        offsets[i] = PlaceOne(records[i], p, &words[i]);
    }
    for (size_t k = n; k < n + 8 && k < kWordRoom; ++k) {
        offsets[k] = 0;
        words[k] = 0;
    }
    // Near: u and v both differ by -1, 0 or 1, i.e. difference + 1 is at most 2.
    const __m128i one = _mm_set1_epi16(1);
    const __m128i two = _mm_set1_epi16(2);
    const __m128i apart = _mm_set1_epi32(static_cast<int>(kApart1));
    for (i = 0; i < n; i += 4) {
        const __m128i own = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + i + 1));
        const __m128i near = _mm_cmpeq_epi32(
            _mm_subs_epu16(_mm_add_epi16(_mm_sub_epi16(own, next), one), two), zero);
        __m128i* out = reinterpret_cast<__m128i*>(words + i);
        const __m128i word = _mm_loadu_si128(out);
        _mm_storeu_si128(out, _mm_or_si128(word, _mm_and_si128(_mm_srai_epi32(word, 31),
                                                               _mm_andnot_si128(near, apart))));
    }
}

// The run on the baseline: batches placed first, then blended from their words, two
// dots at once where the words say so.
using EdgeBlend = void (*)(Surface*, int, int, const BlendRecord&);
void BlendPlacedRunSse2(const BlendRecord* records, size_t count, const Placing& p,
                        uint16_t* pixels, ptrdiff_t pitch, Surface* edgeOwner, EdgeBlend edge) {
    uint32_t words[kWordRoom];
    uint32_t offsets[kWordRoom];
    size_t i = 0;
    while (i < count) {
        const size_t first = i;
        const size_t n = count - first < kPlacesPerBatch + kWordsAhead
                             ? count - first
                             : kPlacesPerBatch + kWordsAhead;
        PlaceDotsSse2(records + first, n, p, words, offsets);
        const size_t end = first + (n < kPlacesPerBatch ? n : kPlacesPerBatch);
        while (i < end) {
            const uint32_t* w = words + (i - first);
            if ((w[0] & kFirstOfTwo) == kFirstOfTwo && (w[1] & kInside) != 0) {
                BlendRecordPairInside(pixels + (w[0] & kIndexMask), pixels + (w[1] & kIndexMask),
                                      pitch, records[i], records[i + 1]);
                i += 2;
            } else if ((w[0] & kInside) != 0) {
                BlendRecordInside(pixels + (w[0] & kIndexMask), pitch, records[i]);
                ++i;
            } else {
                const BlendRecord& a = records[i];
                edge(edgeOwner, a.x - p.shiftX, a.y - p.shiftY, a);
                ++i;
            }
        }
    }
}
#endif

#if defined(BRUMBIX_WIDE_PATHS)
constexpr uint32_t kApart2 = 0x20000000;
constexpr uint32_t kApart3 = 0x10000000;

// The words of records 0 ... n - 1 (n <= kPlacesPerBatch + kWordsAhead), with room
// for kWordRoom words and offsets. First the offsets and the inside words, eight dots
// at a time; then each dot's apart bits from the offsets of the three after it.
__attribute__((target("avx2"))) void PlaceDots(const BlendRecord* records, size_t n,
                                               const Placing& p, uint32_t* words,
                                               uint32_t* offsets) {
    const __m256i origin = _mm256_setr_epi32(
        static_cast<int>(p.originX), static_cast<int>(p.originY), static_cast<int>(p.originX),
        static_cast<int>(p.originY), static_cast<int>(p.originX), static_cast<int>(p.originY),
        static_cast<int>(p.originX), static_cast<int>(p.originY));
    const __m256i lastInside =
        _mm256_set1_epi32(static_cast<int>((p.spanX - 1) | (p.spanY - 1) << 16));
    const __m256i pitch =
        _mm256_set1_epi32(static_cast<int>(1u | static_cast<uint32_t>(p.pitch) << 16));
    const __m256i base = _mm256_set1_epi32(p.base | static_cast<int32_t>(kInside));
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i all = _mm256_set1_epi32(-1);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        auto load = [ records, i ](size_t k) __attribute__((target("avx2"))) {
            return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(records + i + k));
        };
        // x, y of records 0, 2 | 1, 3 and 4, 6 | 5, 7; less the origin, in 16 bits each
        // (saturated: a dot far outside stays outside), then back in order.
        const __m256i uvA = _mm256_sub_epi32(_mm256_unpacklo_epi64(load(0), load(2)), origin);
        const __m256i uvB = _mm256_sub_epi32(_mm256_unpacklo_epi64(load(4), load(6)), origin);
        const __m256i uv = _mm256_permutevar8x32_epi32(_mm256_packs_epi32(uvA, uvB), order);
        const __m256i inside =
            _mm256_cmpeq_epi32(_mm256_cmpeq_epi16(_mm256_min_epu16(uv, lastInside), uv), all);
        // u + v * pitch in one multiply-add of the 16-bit halves.
        const __m256i word =
            _mm256_and_si256(inside, _mm256_add_epi32(_mm256_madd_epi16(uv, pitch), base));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets + i), uv);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(words + i), word);
    }
    for (; i < n; ++i) {
        offsets[i] = PlaceOne(records[i], p, &words[i]);
    }
    for (size_t k = n; k < n + 16 && k < kWordRoom; ++k) {
        offsets[k] = 0;
        words[k] = 0;
    }
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i zero = _mm256_setzero_si256();
    for (i = 0; i < n; i += 8) {
        auto at = [ offsets, i ](size_t k) __attribute__((target("avx2"))) {
            return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + i + k));
        };
        const __m256i own = at(0);
        // Apart: u or v differs by two or more, i.e. not both |du| <= 1 and |dv| <= 1.
        auto apart = [&](size_t k, uint32_t bit) __attribute__((target("avx2"))) {
            const __m256i distance = _mm256_abs_epi16(_mm256_sub_epi16(own, at(k)));
            const __m256i near = _mm256_cmpeq_epi32(_mm256_subs_epu16(distance, one), zero);
            return _mm256_andnot_si256(near, _mm256_set1_epi32(static_cast<int>(bit)));
        };
        const __m256i bits = _mm256_or_si256(_mm256_or_si256(apart(1, kApart1), apart(2, kApart2)),
                                             apart(3, kApart3));
        __m256i* out = reinterpret_cast<__m256i*>(words + i);
        const __m256i word = _mm256_loadu_si256(out);
        _mm256_storeu_si256(
            out, _mm256_or_si256(word, _mm256_and_si256(_mm256_srai_epi32(word, 31), bits)));
    }
}

// The blend of four records' squares in one register, a, c in its low half and b, d
// in its high half (as the unpack of the records' fields puts them): each field
// blended for all four at once.
__attribute__((target("avx2"))) inline __m256i BlendFourSquares(__m256i old,
                                                                const BlendRecord* records) {
    // red, green, blue, keep of a, c | b, d.
    const __m256i fields =
        _mm256_unpackhi_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(records)),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(records + 2)));
    // One field of each record in all four lanes of its square.
    auto spread = [fields](char at) __attribute__((target("avx2"))) {
        const char l = at;
        const char h = static_cast<char>(at + 1);
        const char l2 = static_cast<char>(at + 8);
        const char h2 = static_cast<char>(at + 9);
        return _mm256_shuffle_epi8(
            fields, _mm256_setr_epi8(l, h, l, h, l, h, l, h, l2, h2, l2, h2, l2, h2, l2, h2, l, h,
                                     l, h, l, h, l, h, l2, h2, l2, h2, l2, h2, l2, h2));
    };
    const __m256i keep = spread(6);
    const __m256i sumRed =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(old, 11), keep), spread(0));
    const __m256i sumGreen = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(old, 5), _mm256_set1_epi16(63)),
                           keep),
        spread(2));
    const __m256i sumBlue = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_and_si256(old, _mm256_set1_epi16(31)), keep), spread(4));
    return _mm256_or_si256(
        _mm256_or_si256(
            _mm256_and_si256(_mm256_slli_epi16(sumRed, 3), _mm256_set1_epi16(-2048)),
            _mm256_and_si256(_mm256_srli_epi16(sumGreen, 3), _mm256_set1_epi16(0x07E0))),
        _mm256_srli_epi16(sumBlue, 8));
}

// The top-left pixels of the four squares whose words start at words.
struct FourSquares {
    uint16_t* a;
    uint16_t* b;
    uint16_t* c;
    uint16_t* d;
};
inline FourSquares SquaresOf(uint16_t* pixels, const uint32_t* words) {
    return FourSquares{pixels + (words[0] & kIndexMask), pixels + (words[1] & kIndexMask),
                       pixels + (words[2] & kIndexMask), pixels + (words[3] & kIndexMask)};
}

// Four records wholly inside the clip rectangle whose squares lie apart: their pixel
// pairs gathered into one register and put back one by one.
__attribute__((target("avx2"))) inline void BlendRecordQuadInside(uint16_t* pixels,
                                                                  const uint32_t* words,
                                                                  ptrdiff_t pitch,
                                                                  const BlendRecord* records) {
    const FourSquares at = SquaresOf(pixels, words);
    const __m128i low =
        _mm_unpacklo_epi64(LoadSquare(at.a, at.a + pitch), LoadSquare(at.c, at.c + pitch));
    const __m128i high =
        _mm_unpacklo_epi64(LoadSquare(at.b, at.b + pitch), LoadSquare(at.d, at.d + pitch));
    const __m256i result =
        BlendFourSquares(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), records);
    const __m128i resultLow = _mm256_castsi256_si128(result);
    const __m128i resultHigh = _mm256_extracti128_si256(result, 1);
    auto put = [](uint16_t* to, int pair) { std::memcpy(to, &pair, 4); };
    put(at.a, _mm_cvtsi128_si32(resultLow));
    put(at.a + pitch, _mm_extract_epi32(resultLow, 1));
    put(at.c, _mm_extract_epi32(resultLow, 2));
    put(at.c + pitch, _mm_extract_epi32(resultLow, 3));
    put(at.b, _mm_cvtsi128_si32(resultHigh));
    put(at.b + pitch, _mm_extract_epi32(resultHigh, 1));
    put(at.d, _mm_extract_epi32(resultHigh, 2));
    put(at.d + pitch, _mm_extract_epi32(resultHigh, 3));
}

// The run on a wide path: batches placed first, then blended from their words, four
// or two dots at once where the words say so. Compiled for AVX2, so the blends take
// the three-operand forms.
__attribute__((target("avx2"))) void BlendPlacedRun(const BlendRecord* records, size_t count,
                                                    const Placing& p, uint16_t* pixels,
                                                    ptrdiff_t pitch, Surface* edgeOwner,
                                                    EdgeBlend edge) {
    uint32_t words[kWordRoom];
    uint32_t offsets[kWordRoom];
    constexpr uint32_t kFirstOfFour = kInside | kApart1 | kApart2 | kApart3;
    constexpr uint32_t kSecondOfFour = kInside | kApart1 | kApart2;
    // The bits each of four words must have for the four to be blended at once.
    const __m128i ofFour =
        _mm_setr_epi32(static_cast<int>(kFirstOfFour), static_cast<int>(kSecondOfFour),
                       static_cast<int>(kFirstOfTwo), static_cast<int>(kInside));
    size_t i = 0;
    while (i < count) {
        const size_t first = i;
        const size_t n = count - first < kPlacesPerBatch + kWordsAhead
                             ? count - first
                             : kPlacesPerBatch + kWordsAhead;
        PlaceDots(records + first, n, p, words, offsets);
        const size_t end = first + (n < kPlacesPerBatch ? n : kPlacesPerBatch);
        while (i < end) {
            const uint32_t* w = words + (i - first);
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, ofFour), ofFour)) == 0xFFFF) {
                BlendRecordQuadInside(pixels, w, pitch, records + i);
                i += 4;
            } else if ((w[0] & kFirstOfTwo) == kFirstOfTwo && (w[1] & kInside) != 0) {
                BlendRecordPairInside(pixels + (w[0] & kIndexMask), pixels + (w[1] & kIndexMask),
                                      pitch, records[i], records[i + 1]);
                i += 2;
            } else if ((w[0] & kInside) != 0) {
                BlendRecordInside(pixels + (w[0] & kIndexMask), pitch, records[i]);
                ++i;
            } else {
                const BlendRecord& a = records[i];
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
#if defined(__SSE2__)
    if (PlacingFits(clip, pitch, height_)) {
        const Placing placing{shiftX,
                              shiftY,
                              static_cast<uint32_t>(shiftX) + static_cast<uint32_t>(clip.left),
                              static_cast<uint32_t>(shiftY) + static_cast<uint32_t>(clip.top),
                              static_cast<uint32_t>(clip.right - clip.left - 1),
                              static_cast<uint32_t>(clip.bottom - clip.top - 1),
                              static_cast<int32_t>(pitch),
                              static_cast<int32_t>(clip.top * pitch + clip.left)};
        const EdgeBlend edge = [](Surface* owner, int x, int y, const BlendRecord& record) {
            owner->BlendRecordAtEdge(x, y, record);
        };
#if defined(BRUMBIX_WIDE_PATHS)
        if (ActiveSimdPath() != SimdPath::kSse2) {
            BlendPlacedRun(records, count, placing, pixels, pitch, this, edge);
            return;
        }
#endif
        BlendPlacedRunSse2(records, count, placing, pixels, pitch, this, edge);
        return;
    }
#endif
    // A clip rectangle too narrow or a picture too large for the placing: one dot
    // at a time.
    for (size_t i = 0; i < count; ++i) {
        const int32_t x = static_cast<int32_t>(WrappedOffset(records[i].x, shiftX));
        const int32_t y = static_cast<int32_t>(WrappedOffset(records[i].y, shiftY));
        if (x >= clip.left && y >= clip.top && x < clip.right - 1 && y < clip.bottom - 1) {
            BlendRecordInside(pixels + y * pitch + x, pitch, records[i]);
        } else {
            BlendRecordAtEdge(x, y, records[i]);
        }
    }
}
