// Surfaces: 16-bit pictures in system memory with clipped opaque and colour-keyed
// copies, the blending pixel write of the particles, and text drawing.
#include "platform/surface.h"

#include <SDL.h>
#include <SDL_image.h>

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
        int32_t start;
        int32_t end;  // exclusive
    };
    std::vector<Run> runs;
    std::vector<uint32_t> rowFirst;  // height + 1 entries: runs of row y are [rowFirst[y], rowFirst[y + 1])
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
    for (int row = 0; row < copy.height; ++row) {
        const int sy = copy.srcY + row;
        const uint16_t* srcRow = pixels_ + static_cast<size_t>(sy) * pitch_;
        uint16_t* dstRow = target->pixels_ + static_cast<size_t>(copy.dstY + row) * target->pitch_ + shift;
        const KeyedRuns::Run* run = all + runs->rowFirst[sy];
        const KeyedRuns::Run* end = all + runs->rowFirst[sy + 1];
        // Skip the runs that end before the rectangle.
        if (srcLeft > 0) {
            run = std::lower_bound(run, end, srcLeft,
                                   [](const KeyedRuns::Run& r, int left) { return r.end <= left; });
        }
        for (; run != end && run->start < srcRight; ++run) {
            const int a = std::max<int>(run->start, srcLeft);
            const int b = std::min<int>(run->end, srcRight);
            std::memcpy(dstRow + a, srcRow + a, static_cast<size_t>(b - a) * sizeof(uint16_t));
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

void Surface::BlendPixel(int x, int y, uint32_t colour, uint16_t weight)
{
    if (pixels_ == nullptr || x < clip_.left || y < clip_.top || x >= clip_.right ||
        y >= clip_.bottom) {
        return;
    }
    // old + floor((src - old) * w / 256) is (src * w + old * (256 - w)) >> 8 per field.
    // The game's weights lie in 0 ... 255; larger ones count as 256 (the colour itself).
    const int w = weight > 256 ? 256 : weight;
    const int v = 256 - w;
    uint16_t* pixel = pixels_ + static_cast<size_t>(y) * pitch_ + x;
    const uint32_t old = *pixel;
    uint32_t result;
    if (format_.greenMask == kFormat565.greenMask) {
        const uint32_t r = (((colour >> 11) & 31) * w + ((old >> 11) & 31) * v) >> 8;
        const uint32_t g = (((colour >> 5) & 63) * w + ((old >> 5) & 63) * v) >> 8;
        const uint32_t b = ((colour & 31) * w + (old & 31) * v) >> 8;
        result = (r << 11) | (g << 5) | b;
    } else {
        const uint32_t r = (((colour >> 10) & 31) * w + ((old >> 10) & 31) * v) >> 8;
        const uint32_t g = (((colour >> 5) & 31) * w + ((old >> 5) & 31) * v) >> 8;
        const uint32_t b = ((colour & 31) * w + (old & 31) * v) >> 8;
        result = (r << 10) | (g << 5) | b;
    }
    *pixel = static_cast<uint16_t>(result);
    InvalidateRuns();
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
    const uint16_t key = static_cast<uint16_t>(colourKey_);
    for (int y = 0; y < height_; ++y) {
        runs->rowFirst.push_back(static_cast<uint32_t>(runs->runs.size()));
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
                runs->runs.push_back(KeyedRuns::Run{start, x});
            }
        }
    }
    runs->rowFirst.push_back(static_cast<uint32_t>(runs->runs.size()));
    runs_ = std::move(runs);
    return runs_.get();
}
