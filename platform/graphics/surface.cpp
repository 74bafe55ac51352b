// Surfaces: 16-bit pictures in system memory with clipped opaque and colour-keyed
// copies, and text drawing.
#include "platform/graphics/surface.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/media_folder.h"
#include "platform/files/output_file.h"
#include "platform/files/outside_file.h"
#include "platform/files/refusal.h"
#include "platform/graphics/bmp_check.h"
#include "platform/graphics/font.h"
#include "platform/graphics/memory_writer.h"
#include "platform/graphics/png_writer.h"
#include "platform/graphics/surface_internal.h"

namespace {

// Bounds both sides, so a picture has at most 16384 * 16384 = 2^28 pixels (2^29 bytes), and the
// sizes and the byte pitch worked out below still fit an int.
constexpr int kMaxSide = 16384;
// Used by both the allocation in Create and the deletion in Destroy; memory from an aligned new
// must be deleted with the same alignment.
constexpr size_t kPixelAlignment = 64;

bool SameFormat(const PixelFormat& a, const PixelFormat& b) {
    return a.redMask == b.redMask && a.greenMask == b.greenMask && a.blueMask == b.blueMask &&
           a.bitsPerPixel == b.bitsPerPixel;
}

// Every format other than 5-5-5 is taken as 5-6-5; Create checks only the bit depth, not the
// masks.
Uint32 SdlFormatOf(const PixelFormat& format) {
    return SameFormat(format, kFormat555) ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
}

}  // namespace

// Defined here, not in the header, because the unique_ptr members need the complete Font and
// KeyedRuns types, which surface.h only declares.
Surface::Surface() = default;

Surface::~Surface() {
    Destroy();
}

bool Surface::Create(int width, int height, const PixelFormat& format) {
    // The old picture goes first, so a failure below leaves an empty Surface. Destroy keeps
    // format_, so passing this Surface's own format is fine.
    Destroy();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        format.bitsPerPixel != 16) {
        return false;
    }
    // Rows start on a cache line when the width allows it (640 pixels is 20 lines),
    // so that whole-row copies and the wide row loops split no more lines than needed.
    pixels_ = new (std::align_val_t(kPixelAlignment), std::nothrow)
        uint16_t[static_cast<size_t>(width) * height]();
    // The nothrow form gives null when memory runs out, and the trailing () above zeroes every
    // pixel, which is black.
    if (pixels_ == nullptr) {
        return false;
    }
    width_ = width;
    height_ = height;
    // Rows have no padding, which lets DrawOpaque move whole pictures as one block.
    pitch_ = width;
    format_ = format;
    clip_ = Rect{0, 0, width, height};
    return true;
}

bool Surface::LoadBmp(const char* fileName, const PixelFormat& format) {
    Destroy();
    if (fileName == nullptr) {
        return false;
    }
    // The picture is read once into memory and decoded from there, so what was
    // checked is what SDL reads.
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadOutsideFile(MediaPath(fileName).c_str(), kBmpMaxFileBytes, &bytes, &why)) {
        // A missing file is only a false result; every other reason for not reading it is also
        // reported.
        if (why != kOutsideFileNotFound) {
            ReportRefusal(fileName, why.c_str());
        }
        return false;
    }
    if (!BmpHeaderFits(bytes.data(), bytes.size(), bytes.size())) {
        ReportRefusal(fileName, "not a BMP picture of a size the game takes");
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over to SDL, which closes it on failure too. bytes must live until
    // this call returns.
    SDL_Surface* loaded = SDL_LoadBMP_RW(source, 1);
    if (loaded == nullptr) {
        ReportRefusal(fileName, "not a BMP picture SDL reads");
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SdlFormatOf(format), 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        return false;
    }
    bool ok = Create(converted->w, converted->h, format);
    if (ok) {
        // SDL's pitch is in bytes and may include padding: a row 3 pixels wide holds 6 bytes but
        // usually takes 8. Hence a copy per row, each side stepping by its own pitch.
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

// Resets the picture, clip, key and lock count, but keeps the format, the font and the device
// context count, so a reloaded Surface still has its font. Deleting null does nothing, so an empty
// Surface may be destroyed again.
void Surface::Destroy() {
    ::operator delete[](pixels_, std::align_val_t(kPixelAlignment));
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

uint32_t Surface::GetPixel(int x, int y) const {
    if (pixels_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<size_t>(y) * pitch_ + x];
}

// Bounded by the picture, not the clip rectangle, and only the low 16 bits of value are stored.
void Surface::PutPixel(int x, int y, uint32_t value) {
    if (pixels_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<size_t>(y) * pitch_ + x] = static_cast<uint16_t>(value);
    InvalidateRuns();
}

void Surface::SetClipRect(const Rect& clip) {
    // The clip rectangle never reaches outside the picture.
    clip_.left = std::clamp(clip.left, 0, width_);
    clip_.top = std::clamp(clip.top, 0, height_);
    // Clamped from the new left edge, so the width is never negative: on a 640-pixel picture, left
    // 700 and right 10 both become 640, an empty clip. Left and top must therefore be set first.
    clip_.right = std::clamp(clip.right, clip_.left, width_);
    clip_.bottom = std::clamp(clip.bottom, clip_.top, height_);
}

void Surface::SetColourKey(uint32_t key) {
    hasColourKey_ = true;
    // Pixels are 16 bits wide, so a key with higher bits set could never match one.
    colourKey_ = key & 0xFFFF;
    InvalidateRuns();
}

void Surface::SetColourKeyFromTopLeft() {
    if (pixels_ == nullptr) {
        return;
    }
    SetColourKey(GetPixel(0, 0));
}

bool Surface::DrawOpaque(Surface* target, int x, int y, const Rect* source) const {
    if (pixels_ == nullptr || target == nullptr || target->pixels_ == nullptr) {
        return false;
    }
    ClippedCopy copy;
    if (!ClipCopy(width_, height_, source, x, y, target->clip_, &copy)) {
        return false;
    }
    // Clipped away entirely: this counts as success, and the target keeps its keyed-copy tables.
    if (copy.width == 0 || copy.height == 0) {
        return true;
    }
    target->InvalidateRuns();
    const uint16_t* src = pixels_ + static_cast<size_t>(copy.srcY) * pitch_ + copy.srcX;
    uint16_t* dst = target->pixels_ + static_cast<size_t>(copy.dstY) * target->pitch_ + copy.dstX;
    const size_t bytes = static_cast<size_t>(copy.width) * sizeof(uint16_t);
    // Moving rows 0-9 down by one from the top would overwrite row 1 before it was read. memmove
    // only handles overlap within a single call, so the order of the rows matters.
    if (target == this && copy.dstY > copy.srcY) {
        // Copying down within one picture: walk the rows from the bottom.
        src += static_cast<size_t>(copy.height - 1) * pitch_;
        dst += static_cast<size_t>(copy.height - 1) * target->pitch_;
        for (int row = 0; row < copy.height; ++row, src -= pitch_, dst -= target->pitch_) {
            std::memmove(dst, src, bytes);
        }
        return true;
    }
    // A width equal to both pitches means both copies start at column 0, so the rows lie end to
    // end in memory.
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

int Surface::Lock() {
    if (pixels_ == nullptr) {
        return 0;
    }
    ++lockCount_;
    // Dropped here and again in Unlock, since a keyed copy made while locked can build the tables
    // before the last direct write.
    InvalidateRuns();
    return 1;
}

// Returns 1 even without a matching Lock; the count stops at zero.
int Surface::Unlock() {
    if (lockCount_ > 0) {
        --lockCount_;
    }
    // Pixels may have been written directly while locked.
    InvalidateRuns();
    return 1;
}

void Surface::AcquireDC() {
    ++dcCount_;
}

void Surface::ReleaseDC() {
    if (dcCount_ == 0) {
        return;
    }
    --dcCount_;
    // Only the outermost release drops the selection; releases beyond the acquisitions are ignored
    // above.
    if (dcCount_ == 0) {
        fontSelected_ = false;
    }
}

bool Surface::ChangeFont(const char* family, int width, int height, int weight) {
    // On failure no own font is left, and DrawText falls back to the default face. The selection
    // flag is untouched, so a font replaced while selected is used at once.
    font_.reset();
    auto font = std::make_unique<Font>();
    if (!font->Create(family, width, height, weight)) {
        return false;
    }
    font_ = std::move(font);
    return true;
}

void Surface::SelectFont() {
    if (dcCount_ > 0) {
        fontSelected_ = true;
    }
}

void Surface::DrawText(int x, int y, const char* latin1, uint32_t colorref) {
    if (pixels_ == nullptr || latin1 == nullptr) {
        return;
    }
    // Nested in a caller's context the count goes 1, 2, 1 and the selection survives; on its own
    // it goes 0, 1, 0.
    AcquireDC();
    const Font& font =
        (fontSelected_ && font_ != nullptr && !font_->IsEmpty()) ? *font_ : Font::Default();
    font.Draw(GetView(), x, y, latin1, colorref);
    ReleaseDC();
    InvalidateRuns();
}

bool Surface::Save(const char* fileName, std::string* why) const {
    std::vector<uint8_t> bytes;
    // The && keeps a picture that failed to encode from reaching WriteOutputFile.
    return Encode(PictureKindOf(fileName), &bytes, why) && WriteOutputFile(fileName, bytes, why);
}

bool Surface::Encode(PictureKind kind, std::vector<uint8_t>* bytes, std::string* why) const {
    auto fail = [why](const char* reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    if (kind == PictureKind::kUnknown) {
        return fail("only .bmp and .png pictures are written");
    }
    if (pixels_ == nullptr) {
        return fail("the picture is empty");
    }
    // This SDL surface borrows pixels_ without copying, so freeing it later leaves the picture
    // intact. SDL wants the pitch in bytes: 640 pixels become 1280.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels_, width_, height_, 16, pitch_ * static_cast<int>(sizeof(uint16_t)),
        SdlFormatOf(format_));
    if (view == nullptr) {
        return fail("out of memory");
    }
    // Encoded in memory first: SDL's writers do not report every failed write.
    bytes->clear();
    bool encoded = false;
    if (kind == PictureKind::kPng) {
        // SDL's own conversion to 24-bit RGB, the one its BMP writer makes too.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGB24, 0);
        if (rgb != nullptr) {
            *bytes =
                EncodePng(static_cast<const uint8_t*>(rgb->pixels), rgb->w, rgb->h, rgb->pitch);
            encoded = !bytes->empty();
            SDL_FreeSurface(rgb);
        }
    } else {
        SDL_RWops* stream = OpenMemoryWriter(bytes);
        // The 1 makes SDL close the stream whether or not the save succeeds, so it is not closed
        // here.
        encoded = stream != nullptr && SDL_SaveBMP_RW(view, stream, 1) == 0;
    }
    SDL_FreeSurface(view);
    if (!encoded) {
        return fail("the picture could not be encoded");
    }
    return true;
}

// Frees the tables at once, whereas the blending writes only set pixelsChanged_, being called far
// more often.
void Surface::InvalidateRuns() {
    runs_.reset();
}
