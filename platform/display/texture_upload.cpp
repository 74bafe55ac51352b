// The texture's format, SDL's conversion table for it, the arithmetic rule that
// matches the table, and the single pass into the locked texture.
#include "platform/display/texture_upload.h"

#include <SDL.h>

#include <cstring>

namespace {

// 32-bit formats a renderer may take natively, in the order we prefer them (no alpha
// first, so nothing is blended).
constexpr Uint32 kNativeFormats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888,
                                     SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888};

bool Offers(const uint32_t* formats, int count, uint32_t format) {
    for (int i = 0; i < count; ++i) {
        if (formats[i] == format) {
            return true;
        }
    }
    return false;
}

}  // namespace

void TextureUpload::Choose(const uint32_t* formats, int count) {
    format_ = SDL_PIXELFORMAT_RGB565;
    table_.clear();
    byRule_ = false;
    if (count == 0 || Offers(formats, count, SDL_PIXELFORMAT_RGB565)) {
        return;
    }
    for (Uint32 native : kNativeFormats) {
        if (!Offers(formats, count, native)) {
            continue;
        }
        // Every 5-6-5 value converted once by SDL, so the pixels are those SDL's own
        // conversion would give; the rule is used only where it gives the same.
        std::vector<uint16_t> values(k565Values);
        for (size_t value = 0; value < k565Values; ++value) {
            values[value] = static_cast<uint16_t>(value);
        }
        table_.resize(k565Values);
        if (SDL_ConvertPixels(static_cast<int>(k565Values), 1, SDL_PIXELFORMAT_RGB565,
                              values.data(), static_cast<int>(k565Values * sizeof(uint16_t)),
                              native, table_.data(),
                              static_cast<int>(k565Values * sizeof(uint32_t))) == 0) {
            format_ = native;
            byRule_ = FindWidening(table_.data(), &widening_);
            return;
        }
        table_.clear();
    }
}

void TextureUpload::Upload(const Surface& back, void* texels, int pitch) const {
    const int width = back.GetWidth();
    const int height = back.GetHeight();
    const uint16_t* src = back.GetPixels();
    auto* dst = static_cast<uint8_t*>(texels);
    const bool wide = !table_.empty();
    const size_t texelRow =
        static_cast<size_t>(width) * (wide ? sizeof(uint32_t) : sizeof(uint16_t));
    // Rows that follow each other in both pictures go in one stretch.
    const bool oneStretch = back.GetPitch() == width && static_cast<size_t>(pitch) == texelRow;
    const int stretches = oneStretch ? 1 : height;
    const size_t pixels = oneStretch ? static_cast<size_t>(width) * height : width;
    for (int row = 0; row < stretches; ++row) {
        const uint16_t* from = src + static_cast<size_t>(row) * back.GetPitch();
        uint8_t* to = dst + static_cast<size_t>(row) * pitch;
        if (!wide) {
            std::memcpy(to, from, pixels * sizeof(uint16_t));
        } else if (byRule_) {
            WidenPixels(from, reinterpret_cast<uint32_t*>(to), pixels, widening_);
        } else {
            auto* to32 = reinterpret_cast<uint32_t*>(to);
            for (size_t x = 0; x < pixels; ++x) {
                to32[x] = table_[from[x]];
            }
        }
    }
}
