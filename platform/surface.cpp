// Surfaces: 16-bit pictures in system memory with clipped opaque and colour-keyed
// copies, the blending pixel write of the particles, and text drawing.
#include "platform/surface.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BRUMBIX_AVX2_ROWS 1
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bmp_check.h"
#include "platform/font.h"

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

namespace {

constexpr int kMaxSide = 16384;

bool SameFormat(const PixelFormat& a, const PixelFormat& b)
{
    return a.redMask == b.redMask && a.greenMask == b.greenMask && a.blueMask == b.blueMask &&
           a.bitsPerPixel == b.bitsPerPixel;
}

Uint32 SdlFormatOf(const PixelFormat& format)
{
    return SameFormat(format, kFormat555) ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
}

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
              ClippedCopy* copy)
{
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
inline void CopySpan(uint16_t* dst, const uint16_t* src, int n)
{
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

// Copies the n pixels of src that are not the key. Applying it twice to a pixel
// gives the same result, so the last block may overlap the one before.
inline void CopyUnkeyed(uint16_t* dst, const uint16_t* src, uint16_t key, int n)
{
    int i = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        const __m128i keys = _mm_set1_epi16(static_cast<short>(key));
        auto merge = [&](int at) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + at));
            const __m128i isKey = _mm_cmpeq_epi16(s, keys);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at),
                             _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, s)));
        };
        for (; i + 8 <= n; i += 8) {
            merge(i);
        }
        if (i < n) {
            merge(n - 8);
        }
        return;
    }
#endif
    for (; i < n; ++i) {
        if (src[i] != key) {
            dst[i] = src[i];
        }
    }
}

#if defined(BRUMBIX_AVX2_ROWS)
// The rows of a keyed copy 16 pixels at a time, for processors that have AVX2
// (checked once at run time; the build itself assumes only SSE2). width >= 16.
__attribute__((target("avx2"))) void KeyedRowsAvx2(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src,
                                                   ptrdiff_t srcPitch, const uint8_t* kinds, int width,
                                                   int height, uint16_t key)
{
    const __m256i keys = _mm256_set1_epi16(static_cast<short>(key));
    for (int row = 0; row < height; ++row, src += srcPitch, dst += dstPitch) {
        if (kinds[row] == 1) {
            int i = 0;
            for (; i + 16 < width; i += 16) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + width - 16),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + width - 16)));
        } else if (kinds[row] == 2) {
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

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}
#endif

}  // namespace

Surface::Surface() = default;

Surface::~Surface()
{
    Destroy();
}

bool Surface::Create(int width, int height, const PixelFormat& format)
{
    Destroy();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        format.bitsPerPixel != 16) {
        return false;
    }
    pixels_ = new (std::nothrow) uint16_t[static_cast<size_t>(width) * height]();
    if (pixels_ == nullptr) {
        return false;
    }
    width_ = width;
    height_ = height;
    pitch_ = width;
    format_ = format;
    clip_ = Rect{0, 0, width, height};
    return true;
}

bool Surface::LoadBmp(const char* fileName, const PixelFormat& format)
{
    Destroy();
    if (fileName == nullptr || !BmpHeaderFitsFile(fileName)) {
        return false;
    }
    SDL_Surface* loaded = SDL_LoadBMP(fileName);
    if (loaded == nullptr) {
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SdlFormatOf(format), 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        return false;
    }
    bool ok = Create(converted->w, converted->h, format);
    if (ok) {
        for (int row = 0; row < height_; ++row) {
            std::memcpy(pixels_ + static_cast<size_t>(row) * pitch_,
                        static_cast<const uint8_t*>(converted->pixels) +
                            static_cast<size_t>(row) * converted->pitch,
                        static_cast<size_t>(width_) * sizeof(uint16_t));
        }
    }
    SDL_FreeSurface(converted);
    return ok;
}

void Surface::Destroy()
{
    delete[] pixels_;
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
    pitch_ = 0;
    clip_ = Rect{};
    hasColourKey_ = false;
    colourKey_ = 0;
    lockCount_ = 0;
    InvalidateRuns();
}

uint32_t Surface::GetPixel(int x, int y) const
{
    if (pixels_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<size_t>(y) * pitch_ + x];
}

void Surface::PutPixel(int x, int y, uint32_t value)
{
    if (pixels_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<size_t>(y) * pitch_ + x] = static_cast<uint16_t>(value);
    InvalidateRuns();
}

void Surface::SetClipRect(const Rect& clip)
{
    // The clip rectangle never reaches outside the picture.
    clip_.left = std::clamp(clip.left, 0, width_);
    clip_.top = std::clamp(clip.top, 0, height_);
    clip_.right = std::clamp(clip.right, clip_.left, width_);
    clip_.bottom = std::clamp(clip.bottom, clip_.top, height_);
}

void Surface::SetColourKey(uint32_t key)
{
    hasColourKey_ = true;
    colourKey_ = key & 0xFFFF;
    InvalidateRuns();
}

void Surface::SetColourKeyFromTopLeft()
{
    if (pixels_ == nullptr) {
        return;
    }
    SetColourKey(GetPixel(0, 0));
}

bool Surface::DrawOpaque(Surface* target, int x, int y, const Rect* source) const
{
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
    target->InvalidateRuns();
    const uint16_t* src = pixels_ + static_cast<size_t>(copy.srcY) * pitch_ + copy.srcX;
    uint16_t* dst = target->pixels_ + static_cast<size_t>(copy.dstY) * target->pitch_ + copy.dstX;
    const size_t bytes = static_cast<size_t>(copy.width) * sizeof(uint16_t);
    if (target == this && copy.dstY > copy.srcY) {
        // Copying down within one picture: walk the rows from the bottom.
        src += static_cast<size_t>(copy.height - 1) * pitch_;
        dst += static_cast<size_t>(copy.height - 1) * target->pitch_;
        for (int row = 0; row < copy.height; ++row, src -= pitch_, dst -= target->pitch_) {
            std::memmove(dst, src, bytes);
        }
        return true;
    }
    if (copy.width == pitch_ && copy.width == target->pitch_) {
        // Whole rows of both pictures: one block.
        std::memmove(dst, src, bytes * copy.height);
        return true;
    }
    for (int row = 0; row < copy.height; ++row, src += pitch_, dst += target->pitch_) {
        std::memmove(dst, src, bytes);
    }
    return true;
}

bool Surface::DrawKeyed(Surface* target, int x, int y, const Rect* source) const
{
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
        std::memcpy(snapshot.pixels_, pixels_, static_cast<size_t>(pitch_) * height_ * sizeof(uint16_t));
        snapshot.SetColourKey(colourKey_);
        Rect rect{copy.srcX, copy.srcY, copy.srcX + copy.width, copy.srcY + copy.height};
        return snapshot.DrawKeyed(target, copy.dstX, copy.dstY, &rect);
    }
    const KeyedRuns* runs = Runs();
    if (runs == nullptr) {
        return false;
    }
    // The row kinds belong to the source rectangle cut to the picture; clipping
    // takes whole rows and columns off it and leaves every kind true.
    const Rect cut{copy.cutLeft, copy.cutTop, copy.cutRight, copy.cutBottom};
    const uint8_t* kinds = RowKinds(cut) + (copy.srcY - cut.top);
    target->InvalidateRuns();
    const uint16_t key = static_cast<uint16_t>(colourKey_);
    const uint16_t* src = pixels_ + static_cast<size_t>(copy.srcY) * pitch_ + copy.srcX;
    uint16_t* dst = target->pixels_ + static_cast<size_t>(copy.dstY) * target->pitch_ + copy.dstX;
#if defined(BRUMBIX_AVX2_ROWS)
    if (copy.width >= 16 && HasAvx2()) {
        KeyedRowsAvx2(dst, target->pitch_, src, pitch_, kinds, copy.width, copy.height, key);
        return true;
    }
#endif
    for (int row = 0; row < copy.height; ++row, src += pitch_, dst += target->pitch_) {
        if (kinds[row] == KeyedRuns::kOpaque) {
            CopySpan(dst, src, copy.width);
        } else if (kinds[row] == KeyedRuns::kMixed) {
            CopyUnkeyed(dst, src, key, copy.width);
        }
    }
    return true;
}

int Surface::Lock()
{
    if (pixels_ == nullptr) {
        return 0;
    }
    ++lockCount_;
    InvalidateRuns();
    return 1;
}

int Surface::Unlock()
{
    if (lockCount_ > 0) {
        --lockCount_;
    }
    // Pixels may have been written directly while locked.
    InvalidateRuns();
    return 1;
}

void Surface::AcquireDC()
{
    ++dcCount_;
}

void Surface::ReleaseDC()
{
    if (dcCount_ == 0) {
        return;
    }
    --dcCount_;
    if (dcCount_ == 0) {
        fontSelected_ = false;
    }
}

bool Surface::ChangeFont(const char* family, int width, int height, int weight)
{
    font_.reset();
    auto font = std::make_unique<Font>();
    if (!font->Create(family, width, height, weight)) {
        return false;
    }
    font_ = std::move(font);
    return true;
}

void Surface::SelectFont()
{
    if (dcCount_ > 0) {
        fontSelected_ = true;
    }
}

void Surface::DrawText(int x, int y, const char* latin1, uint32_t colorref)
{
    if (pixels_ == nullptr || latin1 == nullptr) {
        return;
    }
    AcquireDC();
    const Font& font = (fontSelected_ && font_ != nullptr && !font_->IsEmpty()) ? *font_ : Font::Default();
    font.Draw(this, x, y, latin1, colorref);
    ReleaseDC();
    InvalidateRuns();
}

bool Surface::Save(const char* fileName) const
{
    if (pixels_ == nullptr || fileName == nullptr) {
        return false;
    }
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels_, width_, height_, 16, pitch_ * static_cast<int>(sizeof(uint16_t)), SdlFormatOf(format_));
    if (view == nullptr) {
        return false;
    }
    const std::string name = fileName;
    const bool png = name.size() >= 4 && (name.compare(name.size() - 4, 4, ".png") == 0 ||
                                          name.compare(name.size() - 4, 4, ".PNG") == 0);
    int result;
    if (png) {
        result = IMG_SavePNG(view, fileName);
    } else {
        result = SDL_SaveBMP(view, fileName);
    }
    SDL_FreeSurface(view);
    return result == 0;
}

void Surface::InvalidateRuns()
{
    runs_.reset();
}

const KeyedRuns* Surface::Runs() const
{
    if (pixelsChanged_) {
        runs_.reset();
        pixelsChanged_ = false;
    }
    if (runs_ == nullptr) {
        runs_ = std::make_unique<KeyedRuns>();
    }
    return runs_.get();
}

namespace {

size_t SlotOf(uint64_t id, size_t slotCount)
{
    return static_cast<size_t>((id * 0x9E3779B97F4A7C15ull) >> 40) & (slotCount - 1);
}

}  // namespace

const uint8_t* Surface::RowKinds(const Rect& rect) const
{
    // Enough for any sheet the game cuts; past that the table starts over.
    constexpr size_t kMaxRectangles = 1 << 14;
    const uint64_t id = (static_cast<uint64_t>(rect.left) << 48) | (static_cast<uint64_t>(rect.top) << 32) |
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
        table.kinds.push_back(opaque == 0                          ? KeyedRuns::kKeyOnly
                              : opaque == rect.right - rect.left ? KeyedRuns::kOpaque
                                                                 : KeyedRuns::kMixed);
    }
    table.slots[slot] = KeyedRuns::Slot{id, offset};
    ++table.used;
    return table.kinds.data() + offset;
}
