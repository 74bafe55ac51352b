// The floor's rows, worked out once from where the scene's copies land, and the
// row loops of each path.
#include "bench/frame_least_work.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(BRUMBIX_WIDE_PATHS)
#include <immintrin.h>
#endif

namespace {

// Prepares every row copy in the constructor and replays it in Draw, so the timed part holds no
// clipping or lookup. The constructor splits the scene's landed copies into rows per piece, each
// with its pointers, an opaque flag and the position of its first mask. Draw picks the work by
// piece, and DrawRows picks the row loop by path: AVX-512 goes through the masks, the others
// compare with the key. Rows point into back_ and the scene's pictures, so neither may be
// reallocated or freed while the floor is in use.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// 32 pixels of 16 bits fill one 512-bit register, with one mask bit each. The constructor and
// RowAvx512 must step by the same amount.
constexpr int kMaskBlock = 32;

#if defined(__SSE2__)
// Opaque: 8 pixels a move, the last move overlapping the one before. Mixed: the
// compare with the key as the mask.
void RowSse2(uint16_t* dst, const uint16_t* src, int width, bool opaque, uint16_t key) {
    // The closing move starts at width - 8, which would lie before the row here, so short rows go
    // pixel by pixel.
    if (width < 8) {
        for (int i = 0; i < width; ++i) {
            if (opaque || src[i] != key) {
                dst[i] = src[i];
            }
        }
        return;
    }
    const __m128i keys = _mm_set1_epi16(static_cast<short>(key));
    auto block = [&](int at) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
        if (opaque) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), s);
            return;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + at));
        const __m128i isKey = _mm_cmpeq_epi16(s, keys);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at),
                         _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, s)));
    };
    int i = 0;
    // Strictly less, so the last block is left to the line below: width 16 gives blocks at 0 and
    // 8, width 20 at 0, 8 and 12. Pixels 12 to 15 are then done twice with the same result, since
    // a key pixel keeps whatever the target holds.
    for (; i + 8 < width; i += 8) {
        block(i);
    }
    block(width - 8);
}
#endif

#if defined(BRUMBIX_WIDE_PATHS)
__attribute__((target("avx2"))) void RowAvx2(uint16_t* dst, const uint16_t* src, int width,
                                             bool opaque, uint16_t key) {
    if (width < 16) {
        RowSse2(dst, src, width, opaque, key);
        return;
    }
    const __m256i keys = _mm256_set1_epi16(static_cast<short>(key));
    // The lambda needs the target attribute itself; it does not inherit the one of the enclosing
    // function.
    auto block = [&](int at) __attribute__((target("avx2"))) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + at));
        if (opaque) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + at), s);
            return;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + at));
        // The compare fills whole 16-bit lanes, so the bytewise blend never splits a pixel; where
        // the source is the key, the target's pixel is kept.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + at),
                            _mm256_blendv_epi8(s, d, _mm256_cmpeq_epi16(s, keys)));
    };
    int i = 0;
    for (; i + 16 < width; i += 16) {
        block(i);
    }
    block(width - 16);
}

// Every block a masked store through its mask, worked out ahead.
__attribute__((target("avx512f,avx512bw"))) void RowAvx512(uint16_t* dst, const uint16_t* src,
                                                           int width, const uint32_t* masks) {
    for (int i = 0, m = 0; i < width; i += kMaskBlock, ++m) {
        const __mmask32 write = masks[m];
        // Lanes with a clear bit are neither read nor written, so the tail stays inside the row:
        // at width 40 the second mask has at most its low 8 bits set.
        _mm512_mask_storeu_epi16(dst + i, write, _mm512_maskz_loadu_epi16(write, src + i));
    }
}
#endif

}  // namespace

LeastWorkFloor::LeastWorkFloor(const FrameScene& scene) : scene_(scene) {
    // Has to come before the loop, which stores pointers into these pixels.
    back_.Create(kScreenWidth, kScreenHeight);
    texture_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    for (int i = 0; i < kPieceCount; ++i) {
        for (const LandedCopy& copy : scene.LandedCopies(static_cast<Piece>(i))) {
            for (int y = 0; y < copy.height; ++y) {
                const uint16_t* src = copy.src + static_cast<size_t>(y) * copy.srcPitch;
                int opaque = 0;
                for (int x = 0; x < copy.width; ++x) {
                    opaque += src[x] != copy.key ? 1 : 0;
                }
                // A row of nothing but key pixels writes nothing, so it is dropped and costs no
                // time.
                if (opaque == 0) {
                    continue;
                }
                // copy.dst is an offset in pixels: a copy landing at x 10, y 2 has 2 * 640 + 10 =
                // 1290, and its row 1 starts at 1930. The mask is kept as an index because masks_
                // still grows.
                Row row{src,
                        back_.GetPixels() + copy.dst + static_cast<size_t>(y) * kScreenWidth,
                        copy.width,
                        opaque == copy.width,
                        copy.key,
                        static_cast<uint32_t>(masks_.size())};
                // Opaque rows get masks too, since RowAvx512 ignores the flag.
                for (int at = 0; at < copy.width; at += kMaskBlock) {
                    uint32_t mask = 0;
                    for (int x = at; x < at + kMaskBlock && x < copy.width; ++x) {
                        mask |= src[x] != copy.key ? 1u << (x - at) : 0u;
                    }
                    masks_.push_back(mask);
                }
                rows_[i].push_back(row);
            }
        }
    }
}

void LeastWorkFloor::DrawRows(const std::vector<Row>& rows, SimdPath path) {
#if defined(BRUMBIX_WIDE_PATHS)
    if (path == SimdPath::kAvx512) {
        for (const Row& row : rows) {
            RowAvx512(row.dst, row.src, row.width, masks_.data() + row.firstMask);
        }
        return;
    }
    if (path == SimdPath::kAvx2) {
        for (const Row& row : rows) {
            RowAvx2(row.dst, row.src, row.width, row.opaque, row.key);
        }
        return;
    }
#endif
    (void)path;
    for (const Row& row : rows) {
#if defined(__SSE2__)
        RowSse2(row.dst, row.src, row.width, row.opaque, row.key);
#else
        for (int i = 0; i < row.width; ++i) {
            if (row.opaque || row.src[i] != row.key) {
                row.dst[i] = row.src[i];
            }
        }
#endif
    }
}

void LeastWorkFloor::Draw(Piece piece, SimdPath path) {
    switch (piece) {
        case Piece::kBackground:
            std::memcpy(back_.GetPixels(), scene_.BackgroundPicture().GetPixels(),
                        texture_.size() * sizeof(uint16_t));
            break;
        case Piece::kParticles: {
            uint16_t* const pixels = back_.GetPixels();
            for (const FlatParticle& p : scene_.FlatParticles()) {
                // A dot is 2 x 2 pixels and is skipped whole if any of it would fall outside: x
                // 638 is drawn, 639 is not.
                if (p.x >= 0 && p.y >= 0 && p.x + 1 < kScreenWidth && p.y + 1 < kScreenHeight) {
                    uint16_t* top = pixels + p.y * kScreenWidth + p.x;
                    // Inverts the pixel, 0x1234 to 0xEDCB, so two dots on one spot cancel out. The
                    // cast drops the upper bits that ~ sets after promotion to int.
                    top[0] = static_cast<uint16_t>(~top[0]);
                    top[1] = static_cast<uint16_t>(~top[1]);
                    top[kScreenWidth] = static_cast<uint16_t>(~top[kScreenWidth]);
                    top[kScreenWidth + 1] = static_cast<uint16_t>(~top[kScreenWidth + 1]);
                }
            }
            break;
        }
        case Piece::kUpload:
            std::memcpy(texture_.data(), back_.GetPixels(), texture_.size() * sizeof(uint16_t));
            break;
        case Piece::kHandOver:
            break;
        default:
            DrawRows(rows_[static_cast<int>(piece)], path);
            break;
    }
}
