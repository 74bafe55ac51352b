// Colour-keyed copies: the row kinds of every source rectangle, cached, and the
// row loops that copy opaque rows whole and merge mixed rows without a branch.
#include <cstddef>
#include <cstring>
#include <memory>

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
// The rows of a keyed copy 8 pixels at a time, the baseline's loop (width >= 8):
// opaque rows moved whole, mixed rows merged through the compare with the key. The
// last block of a row may overlap the one before; merging a pixel twice gives the
// same result.
void KeyedRowsSse2(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                   const uint8_t* kinds, int width, int height, uint16_t key) {
    const __m128i keys = _mm_set1_epi16(static_cast<short>(key));
    const int last = width - 8;
    for (int row = 0; row < height; ++row, src += srcPitch, dst += dstPitch) {
        if (kinds[row] == KeyedRuns::kOpaque) {
            int i = 0;
            for (; i < last; i += 8) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + last),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + last)));
        } else if (kinds[row] == KeyedRuns::kMixed) {
            auto merge = [&](int at) {
                const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + at));
                const __m128i isKey = _mm_cmpeq_epi16(s, keys);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at),
                                 _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, s)));
            };
            int i = 0;
            for (; i < last; i += 8) {
                merge(i);
            }
            merge(last);
        }
    }
}
#endif

#if defined(BRUMBIX_WIDE_PATHS)
// The rows of a keyed copy 16 pixels at a time, for processors that have AVX2
// (checked once at run time; the build itself assumes only SSE2). width >= 16.
__attribute__((target("avx2"))) void KeyedRowsAvx2(uint16_t* dst, ptrdiff_t dstPitch,
                                                   const uint16_t* src, ptrdiff_t srcPitch,
                                                   const uint8_t* kinds, int width, int height,
                                                   uint16_t key) {
    const __m256i keys = _mm256_set1_epi16(static_cast<short>(key));
    for (int row = 0; row < height; ++row, src += srcPitch, dst += dstPitch) {
        if (kinds[row] == KeyedRuns::kOpaque) {
            int i = 0;
            for (; i + 16 < width; i += 16) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
            }
            _mm256_storeu_si256(
                reinterpret_cast<__m256i*>(dst + width - 16),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + width - 16)));
        } else if (kinds[row] == KeyedRuns::kMixed) {
            auto merge = [&](int at) __attribute__((target("avx2"))) {
                const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + at));
                const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + at));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + at),
                                    _mm256_blendv_epi8(s, d, _mm256_cmpeq_epi16(s, keys)));
            };
            int i = 0;
            for (; i + 16 < width; i += 16) {
                merge(i);
            }
            merge(width - 16);
        }
    }
}

// The rows of a keyed copy 32 pixels at a time with AVX-512 (BW): a masked store
// writes exactly the pixels that are not the key, so nothing under them is read,
// and the mask also cuts the last block of a row to the copied width. Every row
// takes the same instructions whatever its kind (a row of key only stores nothing):
// a branch on the kind, mispredicted from tile to tile, cost more than it saved.
__attribute__((target("avx512f,avx512bw"))) void KeyedRowsAvx512(uint16_t* dst, ptrdiff_t dstPitch,
                                                                 const uint16_t* src,
                                                                 ptrdiff_t srcPitch, int width,
                                                                 int height, uint16_t key) {
    const __m512i keys = _mm512_set1_epi16(static_cast<short>(key));
    const int tail = width % 32;
    const __mmask32 tailMask = tail == 0 ? ~__mmask32{0} : (__mmask32{1} << tail) - 1;
    for (int row = 0; row < height; ++row, src += srcPitch, dst += dstPitch) {
        for (int i = 0; i < width; i += 32) {
            const __mmask32 inside = i + 32 <= width ? ~__mmask32{0} : tailMask;
            const __m512i pixels = _mm512_maskz_loadu_epi16(inside, src + i);
            const __mmask32 write = inside & _mm512_cmpneq_epi16_mask(pixels, keys);
            _mm512_mask_storeu_epi16(dst + i, write, pixels);
        }
    }
}

#endif

size_t SlotOf(uint64_t id, size_t slotCount) {
    return static_cast<size_t>((id * 0x9E3779B97F4A7C15ull) >> 40) & (slotCount - 1);
}

}  // namespace

bool Surface::DrawKeyed(Surface* target, int x, int y, const Rect* source) const {
    if (!hasColourKey_) {
        return DrawOpaque(target, x, y, source);
    }
    if (pixels_ == nullptr || target == nullptr || target->pixels_ == nullptr) {
        return false;
    }
    ClippedCopy copy;
    if (!ClipCopy(width_, height_, source, x, y, target->clip_, &copy)) {
        return false;
    }
    if (copy.width == 0 || copy.height == 0) {
        return true;
    }
    if (target == this) {
        // A keyed copy onto itself: work from a snapshot of the source rows.
        Surface snapshot;
        if (!snapshot.Create(width_, height_, format_)) {
            return false;
        }
        std::memcpy(snapshot.pixels_, pixels_,
                    static_cast<size_t>(pitch_) * height_ * sizeof(uint16_t));
        snapshot.SetColourKey(colourKey_);
        Rect rect{copy.srcX, copy.srcY, copy.srcX + copy.width, copy.srcY + copy.height};
        return snapshot.DrawKeyed(target, copy.dstX, copy.dstY, &rect);
    }
    if (Runs() == nullptr) {
        return false;
    }
    // The row kinds belong to the source rectangle cut to the picture; clipping
    // takes whole rows and columns off it and leaves every kind true.
    const Rect cut{copy.cutLeft, copy.cutTop, copy.cutRight, copy.cutBottom};
    const bool whole =
        cut.left == 0 && cut.top == 0 && cut.right == width_ && cut.bottom == height_;
    target->InvalidateRuns();
    CopyKeyed(target, copy, whole ? WholeRowKinds() : RowKinds(cut));
    return true;
}

bool Surface::DrawKeyedNumbered(Surface* target, const Rect* rects, size_t rectCount,
                                const NumberedCopy* copies, size_t count) const {
    if (!hasColourKey_ || target == this) {
        // Opaque copies, or a copy onto itself, go one by one.
        bool all = true;
        for (size_t i = 0; i < count; ++i) {
            const size_t number = static_cast<size_t>(copies[i].number);
            if (number < rectCount) {
                all = DrawKeyed(target, copies[i].x, copies[i].y, &rects[number]) && all;
            }
        }
        return all;
    }
    if (pixels_ == nullptr || target == nullptr || target->pixels_ == nullptr ||
        Runs() == nullptr) {
        return false;
    }
    if (runs_->numbered.size() < rectCount) {
        runs_->numbered.resize(rectCount);
    }
    target->InvalidateRuns();
    bool all = true;
    for (size_t i = 0; i < count; ++i) {
        const size_t number = static_cast<size_t>(copies[i].number);
        if (number >= rectCount) {
            continue;
        }
        ClippedCopy copy;
        if (!ClipCopy(width_, height_, &rects[number], copies[i].x, copies[i].y, target->clip_,
                      &copy)) {
            all = false;
            continue;
        }
        if (copy.width == 0 || copy.height == 0) {
            continue;
        }
        const Rect cut{copy.cutLeft, copy.cutTop, copy.cutRight, copy.cutBottom};
        CopyKeyed(target, copy, NumberedRowKinds(rects[number], cut, number));
    }
    return all;
}

void Surface::CopyKeyed(Surface* target, const ClippedCopy& copy, const uint8_t* kinds) const {
    kinds += copy.srcY - copy.cutTop;
    const uint16_t key = static_cast<uint16_t>(colourKey_);
    const uint16_t* src = pixels_ + static_cast<size_t>(copy.srcY) * pitch_ + copy.srcX;
    uint16_t* dst = target->pixels_ + static_cast<size_t>(copy.dstY) * target->pitch_ + copy.dstX;
#if defined(BRUMBIX_WIDE_PATHS)
    const SimdPath path = ActiveSimdPath();
    if (path == SimdPath::kAvx512) {
        KeyedRowsAvx512(dst, target->pitch_, src, pitch_, copy.width, copy.height, key);
        return;
    }
    if (path == SimdPath::kAvx2 && copy.width >= 16) {
        KeyedRowsAvx2(dst, target->pitch_, src, pitch_, kinds, copy.width, copy.height, key);
        return;
    }
#endif
#if defined(__SSE2__)
    if (copy.width >= 8) {
        KeyedRowsSse2(dst, target->pitch_, src, pitch_, kinds, copy.width, copy.height, key);
        return;
    }
#endif
    // Narrow copies: pixel by pixel.
    for (int row = 0; row < copy.height; ++row, src += pitch_, dst += target->pitch_) {
        if (kinds[row] == KeyedRuns::kOpaque) {
            CopySpan(dst, src, copy.width);
        } else if (kinds[row] == KeyedRuns::kMixed) {
            for (int i = 0; i < copy.width; ++i) {
                if (src[i] != key) {
                    dst[i] = src[i];
                }
            }
        }
    }
}

const uint8_t* Surface::WholeRowKinds() const {
    KeyedRuns& table = *runs_;
    if (table.whole == KeyedRuns::kNone) {
        table.whole =
            static_cast<uint32_t>(RowKinds(Rect{0, 0, width_, height_}) - table.kinds.data());
    }
    return table.kinds.data() + table.whole;
}

const uint8_t* Surface::NumberedRowKinds(const Rect& rect, const Rect& cut, size_t number) const {
    KeyedRuns::Numbered& entry = runs_->numbered[number];
    if (entry.offset == KeyedRuns::kNone || entry.rect.left != rect.left ||
        entry.rect.top != rect.top || entry.rect.right != rect.right ||
        entry.rect.bottom != rect.bottom) {
        entry.rect = rect;
        entry.offset = static_cast<uint32_t>(RowKinds(cut) - runs_->kinds.data());
    }
    return runs_->kinds.data() + entry.offset;
}

const KeyedRuns* Surface::Runs() const {
    if (pixelsChanged_) {
        runs_.reset();
        pixelsChanged_ = false;
    }
    if (runs_ == nullptr) {
        runs_ = std::make_unique<KeyedRuns>();
    }
    return runs_.get();
}

const uint8_t* Surface::RowKinds(const Rect& rect) const {
    // Enough for any sheet the game cuts; past that the table starts over.
    constexpr size_t kMaxRectangles = 1 << 14;
    const uint64_t id =
        (static_cast<uint64_t>(rect.left) << 48) | (static_cast<uint64_t>(rect.top) << 32) |
        (static_cast<uint64_t>(rect.right) << 16) | static_cast<uint64_t>(rect.bottom);
    KeyedRuns& table = *runs_;
    size_t slot = SlotOf(id, table.slots.size());
    while (table.slots[slot].id != 0) {
        if (table.slots[slot].id == id) {
            return table.kinds.data() + table.slots[slot].offset;
        }
        slot = (slot + 1) & (table.slots.size() - 1);
    }
    if (table.used >= kMaxRectangles) {
        table.slots.assign(table.slots.size(), KeyedRuns::Slot{});
        table.kinds.clear();
        table.used = 0;
        table.whole = KeyedRuns::kNone;
        table.numbered.assign(table.numbered.size(), KeyedRuns::Numbered{});
        slot = SlotOf(id, table.slots.size());
    } else if ((table.used + 1) * 2 > table.slots.size()) {
        // Keep the table at most half full.
        std::vector<KeyedRuns::Slot> old = std::move(table.slots);
        table.slots.assign(old.size() * 2, KeyedRuns::Slot{});
        for (const KeyedRuns::Slot& entry : old) {
            if (entry.id != 0) {
                size_t at = SlotOf(entry.id, table.slots.size());
                while (table.slots[at].id != 0) {
                    at = (at + 1) & (table.slots.size() - 1);
                }
                table.slots[at] = entry;
            }
        }
        slot = SlotOf(id, table.slots.size());
        while (table.slots[slot].id != 0) {
            slot = (slot + 1) & (table.slots.size() - 1);
        }
    }
    const uint32_t offset = static_cast<uint32_t>(table.kinds.size());
    const uint16_t key = static_cast<uint16_t>(colourKey_);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint16_t* row = pixels_ + static_cast<size_t>(y) * pitch_;
        int opaque = 0;
        for (int x = rect.left; x < rect.right; ++x) {
            opaque += row[x] != key ? 1 : 0;
        }
        table.kinds.push_back(opaque == 0                        ? KeyedRuns::kKeyOnly
                              : opaque == rect.right - rect.left ? KeyedRuns::kOpaque
                                                                 : KeyedRuns::kMixed);
    }
    table.slots[slot] = KeyedRuns::Slot{id, offset};
    ++table.used;
    return table.kinds.data() + offset;
}
