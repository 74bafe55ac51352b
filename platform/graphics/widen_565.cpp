// The widening's rule, found from a table, and its loops: 8, 16 or 32 pixels at a
// time in 16-bit lanes, then interleaved into 32-bit pixels.
#include "platform/graphics/widen_565.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/system/simd_path.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(BRUMBIX_WIDE_PATHS)
#include <immintrin.h>
#endif

namespace {

// Widens 5-6-5 pixels to 32-bit ones by arithmetic, once a rule has been found that reproduces a
// given table. FindWidening tries both byte orders through TryLayout, which samples each colour
// field from the table, has FindStep solve for its multiplier, and then runs WidenPixels over all
// 65536 values to compare the outcome with the table. WidenPixels picks a loop by the active
// vector path at each call, and the vector loops leave their last pixels to WidenScalar. All loops
// must therefore give the same bits for the same Widening.
constexpr int kRedLift = 3;
constexpr int kGreenLift = 2;

// The reference arithmetic for one pixel, which the vector loops repeat in 16-bit lanes. With
// redStep 16384, red 31 gives 248 + (31 * 16384 >> 16) = 248 + 7 = 255, and red 4 gives 32 + 1 =
// 33. The parts are joined without masking, which relies on each sum fitting in 8 bits; steps from
// FindStep ensure this, since they reproduce byte values.
inline uint32_t WidenOne(uint32_t p, const Widening& w) {
    const uint32_t r = p >> 11;
    const uint32_t g = (p >> 5) & 63;
    const uint32_t b = p & 31;
    const uint32_t red = (r << kRedLift) + ((r * w.redStep) >> 16);
    const uint32_t green = (g << kGreenLift) + ((g * w.greenStep) >> 16);
    const uint32_t blue = (b << kRedLift) + ((b * w.blueStep) >> 16);
    const uint32_t low = w.redInByte0 ? red : blue;
    const uint32_t high = w.redInByte0 ? blue : red;
    // The cast comes before the shift so that a fill of 128 or more does not shift into the sign
    // bit of an int.
    return static_cast<uint32_t>(w.fill) << 24 | high << 16 | green << 8 | low;
}

void WidenScalar(const uint16_t* src, uint32_t* dst, size_t n, const Widening& w) {
    for (size_t i = 0; i < n; ++i) {
        dst[i] = WidenOne(src[i], w);
    }
}

#if defined(__SSE2__)
// Eight pixels per round, with each colour computed in its own 16-bit lanes. src and dst need no
// alignment but must not overlap: a round writes 32 bytes for the 16 it reads, so widening in
// place would overwrite pixels not yet read.
void WidenSse2(const uint16_t* src, uint32_t* dst, size_t n, const Widening& w) {
    // The fields of bytes 0 and 2, wherever the format puts red and blue.
    const __m128i lowShift = _mm_cvtsi32_si128(w.redInByte0 ? 11 : 0);
    const __m128i highShift = _mm_cvtsi32_si128(w.redInByte0 ? 0 : 11);
    const __m128i lowStep =
        _mm_set1_epi16(static_cast<short>(w.redInByte0 ? w.redStep : w.blueStep));
    const __m128i highStep =
        _mm_set1_epi16(static_cast<short>(w.redInByte0 ? w.blueStep : w.redStep));
    const __m128i greenStep = _mm_set1_epi16(static_cast<short>(w.greenStep));
    const __m128i five = _mm_set1_epi16(31);
    const __m128i six = _mm_set1_epi16(63);
    // Fill sits in the upper byte of each lane, so that it can be joined to the 8-bit colour of
    // byte 2 with a plain OR.
    const __m128i fill = _mm_set1_epi16(static_cast<short>(w.fill << 8));
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // The mask matters when the shift is 0, where the lane still holds the other two fields;
        // after a shift by 11 it changes nothing.
        const __m128i x = _mm_and_si128(_mm_srl_epi16(p, lowShift), five);
        const __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), six);
        const __m128i y = _mm_and_si128(_mm_srl_epi16(p, highShift), five);
        // The high half of the unsigned 16-bit product is exactly (x * step) >> 16. A signed
        // multiply would go wrong for steps above 32767, which the cast to short has turned
        // negative.
        const __m128i low8 =
            _mm_add_epi16(_mm_slli_epi16(x, kRedLift), _mm_mulhi_epu16(x, lowStep));
        const __m128i green =
            _mm_add_epi16(_mm_slli_epi16(g, kGreenLift), _mm_mulhi_epu16(g, greenStep));
        const __m128i high8 =
            _mm_add_epi16(_mm_slli_epi16(y, kRedLift), _mm_mulhi_epu16(y, highStep));
        // Bytes 0 and 1 of each pixel in one register, bytes 2 and 3 in the other.
        const __m128i low = _mm_or_si128(_mm_slli_epi16(green, 8), low8);
        const __m128i high = _mm_or_si128(high8, fill);
        // Interleaving puts each lane of low beneath the same lane of high, making low | high <<
        // 16 for each pixel: the first four pixels here, the last four in the next store.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_unpackhi_epi16(low, high));
    }
    // At most 7 pixels remain, or all of them when n is below 8.
    WidenScalar(src + i, dst + i, n - i, w);
}
#endif

#if defined(BRUMBIX_WIDE_PATHS)
// The SSE2 arithmetic on 16 pixels per round. The target attribute enables AVX2 for this function
// alone, so it may be called only where the processor has it; WidenPixels decides that.
__attribute__((target("avx2"))) void WidenAvx2(const uint16_t* src, uint32_t* dst, size_t n,
                                               const Widening& w) {
    // The fields of bytes 0 and 2, wherever the format puts red and blue.
    const __m128i lowShift = _mm_cvtsi32_si128(w.redInByte0 ? 11 : 0);
    const __m128i highShift = _mm_cvtsi32_si128(w.redInByte0 ? 0 : 11);
    const __m256i lowStep =
        _mm256_set1_epi16(static_cast<short>(w.redInByte0 ? w.redStep : w.blueStep));
    const __m256i highStep =
        _mm256_set1_epi16(static_cast<short>(w.redInByte0 ? w.blueStep : w.redStep));
    const __m256i greenStep = _mm256_set1_epi16(static_cast<short>(w.greenStep));
    const __m256i five = _mm256_set1_epi16(31);
    const __m256i six = _mm256_set1_epi16(63);
    const __m256i fill = _mm256_set1_epi16(static_cast<short>(w.fill << 8));
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        // The interleave works within 128-bit halves: quarters 0, 2, 1, 3 of the
        // pixels make it give pixels 0-7 and then 8-15.
        const __m256i p = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), 0xD8);
        const __m256i x = _mm256_and_si256(_mm256_srl_epi16(p, lowShift), five);
        const __m256i g = _mm256_and_si256(_mm256_srli_epi16(p, 5), six);
        const __m256i y = _mm256_and_si256(_mm256_srl_epi16(p, highShift), five);
        const __m256i low8 =
            _mm256_add_epi16(_mm256_slli_epi16(x, kRedLift), _mm256_mulhi_epu16(x, lowStep));
        const __m256i green =
            _mm256_add_epi16(_mm256_slli_epi16(g, kGreenLift), _mm256_mulhi_epu16(g, greenStep));
        const __m256i high8 =
            _mm256_add_epi16(_mm256_slli_epi16(y, kRedLift), _mm256_mulhi_epu16(y, highStep));
        const __m256i low = _mm256_or_si256(_mm256_slli_epi16(green, 8), low8);
        const __m256i high = _mm256_or_si256(high8, fill);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_unpacklo_epi16(low, high));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8),
                            _mm256_unpackhi_epi16(low, high));
    }
    WidenScalar(src + i, dst + i, n - i, w);
}

__attribute__((target("avx512f,avx512bw"))) void WidenAvx512(const uint16_t* src, uint32_t* dst,
                                                             size_t n, const Widening& w) {
    // The fields of bytes 0 and 2, wherever the format puts red and blue.
    const __m128i lowShift = _mm_cvtsi32_si128(w.redInByte0 ? 11 : 0);
    const __m128i highShift = _mm_cvtsi32_si128(w.redInByte0 ? 0 : 11);
    const __m512i lowStep =
        _mm512_set1_epi16(static_cast<short>(w.redInByte0 ? w.redStep : w.blueStep));
    const __m512i highStep =
        _mm512_set1_epi16(static_cast<short>(w.redInByte0 ? w.blueStep : w.redStep));
    const __m512i greenStep = _mm512_set1_epi16(static_cast<short>(w.greenStep));
    const __m512i five = _mm512_set1_epi16(31);
    const __m512i six = _mm512_set1_epi16(63);
    const __m512i fill = _mm512_set1_epi16(static_cast<short>(w.fill << 8));
    // As for AVX2, eighths 0, 4, 1, 5, 2, 6, 3, 7 make the interleave come out in order.
    const __m512i order = _mm512_set_epi64(7, 3, 6, 2, 5, 1, 4, 0);
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        // (The zero-masked form: GCC 12 warns about the unmasked one's undefined source.)
        const __m512i p = _mm512_maskz_permutexvar_epi64(0xFF, order, _mm512_loadu_si512(src + i));
        const __m512i x = _mm512_and_si512(_mm512_srl_epi16(p, lowShift), five);
        const __m512i g = _mm512_and_si512(_mm512_srli_epi16(p, 5), six);
        const __m512i y = _mm512_and_si512(_mm512_srl_epi16(p, highShift), five);
        const __m512i low8 =
            _mm512_add_epi16(_mm512_slli_epi16(x, kRedLift), _mm512_mulhi_epu16(x, lowStep));
        const __m512i green =
            _mm512_add_epi16(_mm512_slli_epi16(g, kGreenLift), _mm512_mulhi_epu16(g, greenStep));
        const __m512i high8 =
            _mm512_add_epi16(_mm512_slli_epi16(y, kRedLift), _mm512_mulhi_epu16(y, highStep));
        const __m512i low = _mm512_or_si512(_mm512_slli_epi16(green, 8), low8);
        const __m512i high = _mm512_or_si512(high8, fill);
        // After the reordering, the lower half of each 128-bit part holds pixels 0-3, 4-7, 8-11
        // and 12-15 in turn, so this store gets pixels 0-15 and the next 16-31.
        _mm512_storeu_si512(dst + i, _mm512_unpacklo_epi16(low, high));
        _mm512_storeu_si512(dst + i + 16, _mm512_unpackhi_epi16(low, high));
    }
    WidenScalar(src + i, dst + i, n - i, w);
}
#endif

// The step that makes (f << lift) + ((f * step) >> 16) equal wide[f] for every field
// value f, or false: each value bounds the step from both sides.
bool FindStep(const uint32_t* wide, uint32_t values, int lift, uint16_t* step) {
    // Field value 0 gives 0 with any step, so a table that starts higher cannot be matched.
    if (wide[0] != 0) {
        return false;
    }
    uint64_t least = 0;
    uint64_t most = 0xFFFF;
    for (uint32_t f = 1; f < values; ++f) {
        const uint32_t lifted = f << lift;
        // The step only adds to the lifted value, so a smaller entry is out of reach.
        if (wide[f] < lifted) {
            return false;
        }
        const uint64_t extra = wide[f] - lifted;
        // The product's high half equals extra just when extra * 65536 <= f * step < (extra + 1) *
        // 65536. Hence the lower bound is rounded up and the upper one down. For f = 31 with lift
        // 3 and an entry of 255, extra is 7 and the step must lie in 14799 ... 16912.
        least = std::max<uint64_t>(least, (extra * 65536 + f - 1) / f);
        most = std::min<uint64_t>(most, ((extra + 1) * 65536 - 1) / f);
    }
    // No step satisfies every field value. Otherwise any step in the range gives the same results,
    // and since most starts at 0xFFFF, least fits in 16 bits.
    if (least > most) {
        return false;
    }
    *step = static_cast<uint16_t>(least);
    return true;
}

bool TryLayout(const uint32_t* table, bool redInByte0, Widening* widening) {
    const int redShift = redInByte0 ? 0 : 16;
    const int blueShift = redInByte0 ? 16 : 0;
    uint32_t red[32];
    uint32_t green[64];
    uint32_t blue[32];
    // Each sample has the other two fields at zero, so its byte depends on one field alone.
    for (uint32_t f = 0; f < 32; ++f) {
        red[f] = (table[f << 11] >> redShift) & 0xFF;
        blue[f] = (table[f] >> blueShift) & 0xFF;
    }
    for (uint32_t f = 0; f < 64; ++f) {
        green[f] = (table[f << 5] >> 8) & 0xFF;
    }
    Widening w;
    w.redInByte0 = redInByte0;
    // Taken from one entry only; the comparison at the end rejects a table whose top byte varies.
    w.fill = static_cast<uint8_t>(table[0] >> 24);
    if (!FindStep(red, 32, kRedLift, &w.redStep) ||
        !FindStep(green, 64, kGreenLift, &w.greenStep) ||
        !FindStep(blue, 32, kRedLift, &w.blueStep)) {
        return false;
    }
    // The loops themselves must give the whole table.
    std::vector<uint16_t> values(k565Values);
    // The counter is wider than the values because 65536 itself does not fit in 16 bits.
    for (size_t v = 0; v < k565Values; ++v) {
        values[v] = static_cast<uint16_t>(v);
    }
    std::vector<uint32_t> widened(k565Values);
    // This tests the path active now. As 65536 is a multiple of 8, 16 and 32, a vector loop leaves
    // no remainder here, so the comparison does not exercise WidenScalar's handling of a tail.
    WidenPixels(values.data(), widened.data(), k565Values, w);
    if (std::memcmp(widened.data(), table, k565Values * sizeof(uint32_t)) != 0) {
        return false;
    }
    *widening = w;
    return true;
}

}  // namespace

// At most one order can fit: in the wrong one, pure red 1 is looked up in a byte that holds 0,
// less than the lifted 8, and FindStep refuses. On failure widening is left unwritten.
bool FindWidening(const uint32_t* table, Widening* widening) {
    return TryLayout(table, false, widening) || TryLayout(table, true, widening);
}

void WidenPixels(const uint16_t* src, uint32_t* dst, size_t n, const Widening& widening) {
#if defined(BRUMBIX_WIDE_PATHS)
    switch (ActiveSimdPath()) {
        case SimdPath::kAvx512:
            WidenAvx512(src, dst, n, widening);
            return;
        case SimdPath::kAvx2:
            WidenAvx2(src, dst, n, widening);
            return;
        // Leaves the switch for the baseline loop below, which is chosen when compiling.
        case SimdPath::kSse2:
            break;
    }
#endif
#if defined(__SSE2__)
    WidenSse2(src, dst, n, widening);
#else
    WidenScalar(src, dst, n, widening);
#endif
}
