// Surfaces: 16-bit pictures in system memory with clipped opaque and colour-keyed
// copies, the blending pixel write of the particles, and text drawing.
#include "platform/surface.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bmp_check.h"
#include "platform/font.h"

// The opaque stretches of every row: a keyed copy copies these and never looks at
// a key pixel. Built on first use and dropped when the pixels or the key change.
struct KeyedRuns {
    struct Run {
        uint16_t start;
        uint16_t end;  // exclusive
    };
    std::vector<Run> runs;
    std::vector<uint32_t> rowFirst;  // height + 1 entries: runs of row y are [rowFirst[y], rowFirst[y + 1])
    // For every pixel, the first run of its row (counted from the row's first) that
    // ends after it, so a copy from any column finds its runs without a search.
    std::vector<uint16_t> firstFrom;
    // 0xFFFF for every opaque pixel, 0 for every key pixel: rows with several runs
    // inside the copied rectangle are merged through it without a branch per run.
    std::vector<uint16_t> mask;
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

// dst = src where mask is set, dst elsewhere, for n pixels. Applying it twice to a
// pixel gives the same result, so the last block may overlap the one before.
inline void SelectSpan(uint16_t* dst, const uint16_t* src, const uint16_t* mask, int n)
{
    int i = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        auto select = [&](int at) {
            const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + at));
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at),
                             _mm_or_si128(_mm_and_si128(m, s), _mm_andnot_si128(m, d)));
        };
        for (; i + 8 <= n; i += 8) {
            select(i);
        }
        if (i < n) {
            select(n - 8);
        }
        return;
    }
#endif
    for (; i < n; ++i) {
        dst[i] = static_cast<uint16_t>((src[i] & mask[i]) | (dst[i] & ~mask[i]));
    }
}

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
    target->InvalidateRuns();
    const int srcLeft = copy.srcX;
    const int srcRight = copy.srcX + copy.width;
    const int shift = copy.dstX - copy.srcX;
    const KeyedRuns::Run* all = runs->runs.data();
    const uint16_t* srcRow = pixels_ + static_cast<size_t>(copy.srcY) * pitch_;
    uint16_t* dstRow = target->pixels_ + static_cast<size_t>(copy.dstY) * target->pitch_ + shift;
    const uint16_t* firstFrom = runs->firstFrom.data() + static_cast<size_t>(copy.srcY) * width_ + srcLeft;
    const uint32_t* rowFirst = runs->rowFirst.data() + copy.srcY;
    const uint16_t* maskRow = runs->mask.data() + static_cast<size_t>(copy.srcY) * width_;
    for (int row = 0; row < copy.height; ++row) {
        // The runs of this row that reach into [srcLeft, srcRight): none, one
        // (copied straight), or several (merged through the mask in one pass).
        const KeyedRuns::Run* run = all + rowFirst[row] + firstFrom[0];
        const KeyedRuns::Run* end = all + rowFirst[row + 1];
        if (run != end && run->start < srcRight) {
            const KeyedRuns::Run* next = run + 1;
            if (next == end || next->start >= srcRight) {
                const int a = run->start > srcLeft ? run->start : srcLeft;
                const int b = run->end < srcRight ? run->end : srcRight;
                CopySpan(dstRow + a, srcRow + a, b - a);
            } else {
                SelectSpan(dstRow + srcLeft, srcRow + srcLeft, maskRow + srcLeft, copy.width);
            }
        }
        maskRow += width_;
        srcRow += pitch_;
        dstRow += target->pitch_;
        firstFrom += width_;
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
    if (runs_ != nullptr) {
        return runs_.get();
    }
    auto runs = std::make_unique<KeyedRuns>();
    runs->rowFirst.reserve(static_cast<size_t>(height_) + 1);
    runs->firstFrom.resize(static_cast<size_t>(width_) * height_);
    runs->mask.resize(static_cast<size_t>(width_) * height_);
    const uint16_t key = static_cast<uint16_t>(colourKey_);
    for (int y = 0; y < height_; ++y) {
        const uint32_t first = static_cast<uint32_t>(runs->runs.size());
        runs->rowFirst.push_back(first);
        const uint16_t* row = pixels_ + static_cast<size_t>(y) * pitch_;
        int x = 0;
        while (x < width_) {
            while (x < width_ && row[x] == key) {
                ++x;
            }
            const int start = x;
            while (x < width_ && row[x] != key) {
                ++x;
            }
            if (x > start) {
                runs->runs.push_back(KeyedRuns::Run{static_cast<uint16_t>(start), static_cast<uint16_t>(x)});
            }
        }
        uint16_t* mask = runs->mask.data() + static_cast<size_t>(y) * width_;
        for (int column = 0; column < width_; ++column) {
            mask[column] = row[column] == key ? 0 : 0xFFFF;
        }
        uint16_t* firstFrom = runs->firstFrom.data() + static_cast<size_t>(y) * width_;
        uint32_t index = first;
        for (int column = 0; column < width_; ++column) {
            while (index < runs->runs.size() && runs->runs[index].end <= column) {
                ++index;
            }
            firstFrom[column] = static_cast<uint16_t>(index - first);
        }
    }
    runs->rowFirst.push_back(static_cast<uint32_t>(runs->runs.size()));
    runs_ = std::move(runs);
    return runs_.get();
}
