// Fonts: a face found as the system finds one (font_posix.cpp), sized with SDL2_ttf to
// the pixel height and average width asked, drawn without antialiasing (only the exact
// colour lands).
#include "platform/graphics/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/graphics/graphics_os.h"
#include "platform/graphics/text_cache.h"
#include "platform/system/latin1.h"

struct FontFace {
    TTF_Font* font = nullptr;
    TextCache cache;  // the strings this face rendered, in its one size and style
    ~FontFace() {
        if (font != nullptr && TTF_WasInit() > 0) {
            TTF_CloseFont(font);
        }
    }
};

namespace {

// The small face drawn where no font was selected, like the display's system font.
constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr int kDefaultHeight = 16;
constexpr int kDefaultWeight = 700;
constexpr int kNormalDpi = 72;
constexpr int kBoldWeight = 700;

bool StartTtf() {
    return TTF_WasInit() > 0 || TTF_Init() == 0;
}

// The COLORREF colour 0x00BBGGRR as a pixel of the format.
uint16_t PackColorref(uint32_t colorref, const PixelFormat& format) {
    const uint32_t channel[3] = {colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF};
    const uint32_t mask[3] = {format.redMask, format.greenMask, format.blueMask};
    uint32_t pixel = 0;
    for (int i = 0; i < 3; ++i) {
        uint32_t m = mask[i];
        if (m == 0) {
            continue;
        }
        int shift = 0;
        while ((m & 1) == 0) {
            m >>= 1;
            ++shift;
        }
        int bits = 0;
        while ((m & 1) != 0) {
            m >>= 1;
            ++bits;
        }
        pixel |= (bits >= 8 ? channel[i] << (bits - 8) : channel[i] >> (8 - bits)) << shift;
    }
    return static_cast<uint16_t>(pixel);
}

}  // namespace

Font::Font() = default;

Font::~Font() = default;

bool Font::Create(const char* family, int width, int height, int weight) {
    Destroy();
    if (height <= 0 || !StartTtf()) {
        return false;
    }
    const bool bold = weight >= kBoldWeight;
    bool faceIsBold = false;
    const std::string file = FindFontFile(family, bold, &faceIsBold);
    if (file.empty()) {
        return false;
    }
    auto face = std::make_unique<FontFace>();
    face->font = TTF_OpenFont(file.c_str(), height);
    if (face->font == nullptr) {
        return false;
    }
    // The height asked is the line height (ascent plus descent), as the size of a
    // cell; the point size is scaled until the face's own line height matches.
    const int natural = TTF_FontHeight(face->font);
    int size = height;
    if (natural > 0 && natural != height) {
        size = (height * height + natural / 2) / natural;
        if (size < 1) {
            size = 1;
        }
        TTF_SetFontSizeDPI(face->font, size, kNormalDpi, kNormalDpi);
    }
    // An average width stretches or narrows the glyphs through the horizontal
    // resolution; the lower-case x stands for the average character.
    if (width > 0) {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        if (TTF_GlyphMetrics(face->font, 'x', &minX, &maxX, &minY, &maxY, &advance) == 0 &&
            advance > 0 && advance != width) {
            const int dpi = (kNormalDpi * width + advance / 2) / advance;
            TTF_SetFontSizeDPI(face->font, size, dpi > 0 ? dpi : 1, kNormalDpi);
        }
    }
    if (bold && !faceIsBold) {
        TTF_SetFontStyle(face->font, TTF_STYLE_BOLD);
    }
    TTF_SetFontHinting(face->font, TTF_HINTING_MONO);
    face_ = std::move(face);
    return true;
}

void Font::Destroy() {
    face_.reset();
}

void Font::Draw(const PixelView& target, int x, int y, const char* latin1,
                uint32_t colorref) const {
    if (face_ == nullptr || target.pixels == nullptr || latin1 == nullptr || latin1[0] == 0) {
        return;
    }
    // The rendering does not depend on the colour: the mask is kept per string and
    // the colour laid over its pixels at each draw.
    const TextMask* mask = face_->cache.Find(latin1);
    if (mask == nullptr) {
        const std::string utf8 = Latin1ToUtf8(latin1);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* glyphs = TTF_RenderUTF8_Solid(face_->font, utf8.c_str(), white);
        if (glyphs == nullptr) {
            return;
        }
        SDL_LockSurface(glyphs);
        mask =
            &face_->cache.Insert(latin1, MakeTextMask(static_cast<const uint8_t*>(glyphs->pixels),
                                                      glyphs->w, glyphs->h, glyphs->pitch));
        SDL_UnlockSurface(glyphs);
        SDL_FreeSurface(glyphs);
    }
    DrawTextMask(target, x, y, *mask, PackColorref(colorref, target.format));
}

Font& Font::Default() {
    static Font font;
    static bool made = false;
    if (!made) {
        made = font.Create(kDefaultFamily, 0, kDefaultHeight, kDefaultWeight);
    }
    return font;
}
